# A right click on a window's minimize button, end to end: Quellan.exe run as
# its own process, real right clicks on a frame the system draws.
quellan_add_test(NAME e2e_rightclick NO_CORE
    SOURCES e2e_rightclick_tests.cpp e2e_frame.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp
            e2e_settings.cpp e2e_run.cpp
    LIBS comctl32 user32 gdi32
    TIMEOUT 300)
add_dependencies(e2e_rightclick_tests Quellan)
