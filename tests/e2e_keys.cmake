# The dialog's keys end to end: Quellan.exe run as its own process, real keys
# typed on the display where the focus is, the effects read from outside.
quellan_add_test(NAME e2e_keys NO_CORE
    SOURCES e2e_keys_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp e2e_settings.cpp
    LIBS comctl32 user32 gdi32
    TIMEOUT 300)
add_dependencies(e2e_keys_tests Quellan)
