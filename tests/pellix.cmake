# Pellix.dll: its rules, its behaviour under real input, its exports; and the
# recording stand-in with its own suite, run from bin/stub/ beside it.
add_subdirectory(pellix_stub)

quellan_add_test(NAME pellix NO_CORE
    SOURCES pellix_tests.cpp pellix_rules_tests.cpp pellix_journal_tests.cpp pellix_exports_tests.cpp
            pellix_runlife_tests.cpp pellix_hook_tests.cpp pellix_cloak_tests.cpp
    LIBS Pellix pellix_journal user32)
add_dependencies(pellix_tests PellixRecorder)

quellan_add_test(NAME pellix_recorder NO_CORE
    SOURCES pellix_stub/recorder_tests.cpp
    LIBS PellixRecorder
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
set_target_properties(pellix_recorder_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
