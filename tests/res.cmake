# The program's resources: skin bitmaps, icon and the main dialog's template,
# read back from the test executable's own copy of the resource script.
quellan_add_test(NAME res SOURCES res_tests.cpp res_dialog_tests.cpp res_dialog_template.cpp)

# The committed pictures must be what res/gen_skin.py draws now.
find_program(QUELLAN_PYTHON3 python3)
if(QUELLAN_PYTHON3)
    add_test(NAME res_generated COMMAND ${QUELLAN_PYTHON3} ${CMAKE_SOURCE_DIR}/res/gen_skin.py --check)
endif()
