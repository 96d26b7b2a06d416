# The notification-area icon end to end: Quellan.exe run as its own process,
# its icon in Wine's tray window and its menu clicked and typed on for real.
quellan_add_test(NAME e2e_tray NO_CORE
    SOURCES e2e_tray_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp e2e_settings.cpp e2e_run.cpp
            e2e_frame.cpp tray_shell.cpp
    LIBS quellan_tray comctl32 user32 gdi32 shell32 advapi32
    TIMEOUT 420)
add_dependencies(e2e_tray_tests Quellan)
