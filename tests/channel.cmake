# The channel between a second start and the running program: the answer's
# size and name rules, the answer mapping against a squatter, and the
# messages the real main dialog lets through from a lower-integrity process.
# Runs from bin/stub/, beside the recording stand-in of Pellix.dll.
quellan_add_test(NAME channel
    SOURCES channel_tests.cpp dialog_driver.cpp
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
set_target_properties(channel_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
add_dependencies(channel_tests PellixRecorder Quellan)
add_custom_command(TARGET channel_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:QuellanTestHelper> ${CMAKE_BINARY_DIR}/bin/stub/)
