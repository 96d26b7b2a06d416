# The refresh's matching of listed and newly read entries: platform-free, no windows.
quellan_add_test(NAME refresh_logic NO_CORE PARALLEL SOURCES refresh_logic_tests.cpp)
