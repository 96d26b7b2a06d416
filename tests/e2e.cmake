# The built program end to end: Quellan.exe run as its own process beside the
# helper process's windows, driven with real input on the display (xdotool)
# and checked from outside.
quellan_add_test(NAME e2e NO_CORE
    SOURCES e2e_tests.cpp e2e_dialog_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp
            e2e_person.cpp e2e_settings.cpp
    LIBS comctl32 user32 gdi32
    TIMEOUT 420)
add_dependencies(e2e_tests Quellan)
