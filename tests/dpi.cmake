# The skin at the window's DPI. The suite runs twice: in the build's own
# prefix at 96 DPI (the rules, WM_DPICHANGED sent by hand, and the dialog's
# size at 96 left in a file), then in a prefix of its own set to 144 DPI,
# where the At144 tests read the dialog and its skin back as pixels.
quellan_add_test(NAME dpi
    SOURCES dpi_tests.cpp dialog_driver.cpp
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
set_target_properties(dpi_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
add_dependencies(dpi_tests PellixRecorder help_chm)
set_tests_properties(dpi PROPERTIES FIXTURES_SETUP quellan_dpi_baseline)

add_test(NAME dpi_144
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/dpi/run-at-144.sh $<TARGET_FILE:dpi_tests> ${CMAKE_BINARY_DIR}/dpi-144
            --gtest_filter=At144.*
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/stub)
set_tests_properties(dpi_144 PROPERTIES FIXTURES_REQUIRED quellan_dpi_baseline TIMEOUT 600 RUN_SERIAL TRUE)

# Quellan.exe and Pellix.dll still start on Windows 7: nothing newer in
# their import tables (the DPI calls are looked up at run time).
find_program(QUELLAN_PYTHON3 python3)
if(QUELLAN_PYTHON3)
    add_test(NAME dpi_imports
        COMMAND ${QUELLAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/dpi/check-imports.py
                $<TARGET_FILE:Quellan> $<TARGET_FILE:Pellix>)
endif()
