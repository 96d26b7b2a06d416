# The main dialog and the application object, run for real from bin/stub/,
# beside the recording stand-in for Pellix.dll (and a copy of the window
# helper), so each test reads back exactly what the dialog asked of the
# mouse-chord library.
quellan_add_test(NAME dialog
    SOURCES dialog_tests.cpp dialog_skin_tests.cpp dialog_access_tests.cpp app_tests.cpp dialog_driver.cpp
            res_dialog_template.cpp
    LIBS oleacc oleaut32
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
set_target_properties(dialog_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
add_dependencies(dialog_tests PellixRecorder help_chm)
add_custom_command(TARGET dialog_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:QuellanTestHelper> ${CMAKE_BINARY_DIR}/bin/stub/)
