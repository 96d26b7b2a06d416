# The window catalogue and the window group on real windows of another process.
quellan_add_test(NAME catalogue SOURCES catalogue_tests.cpp)
