# The command line of the built program: Quellan.exe started from outside,
# with and without a running program, beside the helper process's windows.
quellan_add_test(NAME cmdline
    SOURCES cmdline_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp
            e2e_settings.cpp reliability_support.cpp
    LIBS shell32 psapi comctl32 user32 gdi32
    TIMEOUT 420)
add_dependencies(cmdline_tests Quellan)
