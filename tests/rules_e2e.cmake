# Rules that hide windows as they appear: the built Quellan.exe's rule
# commands from outside, with and without a running program, beside the
# helper process's windows.
quellan_add_test(NAME rules_e2e
    SOURCES rules_e2e_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp
            e2e_settings.cpp e2e_run.cpp reliability_support.cpp
    LIBS shell32 psapi comctl32 user32 gdi32
    TIMEOUT 600)
add_dependencies(rules_e2e_tests Quellan)
