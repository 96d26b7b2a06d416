# The background object alone, with no dialog: its rules, its icon's menu,
# its group key and a later start's command line. Runs beside Quellan.exe,
# which the command-line case starts.
quellan_add_test(NAME resident SOURCES resident_tests.cpp commands_session.cpp e2e_run.cpp)
add_dependencies(resident_tests Quellan Pellix)
