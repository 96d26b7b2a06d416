# Reliability: the records of hidden windows and the names of hot keys
# (platform-free, may run alongside).
quellan_add_test(NAME reliability_logic PARALLEL SOURCES reliability_logic_tests.cpp record_agreement_tests.cpp
                 owned_logic_tests.cpp
                 LIBS pellix_rules)

# The real dialog in the test program, beside the recording stand-in of
# Pellix.dll: hidden windows recorded and found again, the settings file's
# fall-back, hot keys that cannot be saved or registered, and damaged
# settings, crowded desktops and windows that close at the wrong moment.
quellan_add_test(NAME reliability
    SOURCES reliability_hidden_tests.cpp reliability_owned_tests.cpp reliability_settings_tests.cpp
            reliability_faults_tests.cpp
            reliability_fixture.cpp reliability_support.cpp commands_session.cpp
    LIBS shell32
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub
    TIMEOUT 600)
set_target_properties(reliability_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
add_dependencies(reliability_tests PellixRecorder)
add_custom_command(TARGET reliability_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:QuellanTestHelper> ${CMAKE_BINARY_DIR}/bin/stub/)

# The built program end to end: killed after hiding a window (through the
# list or by a chord), a chord that cannot be recorded, its own dialog
# hidden, a hot key held by another program, and a soak of refreshes while a
# second process opens, closes, shows and hides windows at random.
quellan_add_test(NAME reliability_e2e
    SOURCES reliability_e2e_tests.cpp reliability_soak_tests.cpp reliability_support.cpp
            e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp e2e_settings.cpp
    LIBS shell32 psapi comctl32 user32 gdi32
    TIMEOUT 900)
add_dependencies(reliability_e2e_tests Quellan)
