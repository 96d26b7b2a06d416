# The profile functions of the application object on the real settings file in the prefix.
quellan_add_test(NAME settings SOURCES settings_tests.cpp settings_attributes_tests.cpp)
