# The catalogue commands and the hot keys in the real main dialog. The suite
# runs from bin/stub/, beside the recording stand-in of Pellix.dll, with a copy
# of the helper process.
quellan_add_test(NAME commands
    SOURCES commands_tests.cpp hotkeys_tests.cpp commands_session.cpp refresh_tests.cpp list_fixture.cpp
            rules_tests.cpp refusal_tip_tests.cpp more_keys_tests.cpp
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
set_target_properties(commands_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
add_dependencies(commands_tests PellixRecorder)
add_custom_command(TARGET commands_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:QuellanTestHelper> ${CMAKE_BINARY_DIR}/bin/stub/)
