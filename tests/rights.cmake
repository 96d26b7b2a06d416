# The named objects' descriptors read back from the system, and a settings
# lock that refuses this process.
quellan_add_test(NAME rights SOURCES rights_tests.cpp)
