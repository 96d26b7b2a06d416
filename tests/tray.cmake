# The notification-area icon: its words and menu as built (no window), and
# the icon itself in Wine's tray window, clicked for real.
quellan_add_test(NAME tray_logic PARALLEL SOURCES tray_logic_tests.cpp)
quellan_add_test(NAME tray_icon SOURCES tray_icon_tests.cpp tray_shell.cpp LIBS comctl32 shell32)
