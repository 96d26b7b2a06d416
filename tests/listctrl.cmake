# The skinned list on real list views: columns, saved widths, row ownership (heap-checked), paint, scrolling, sorting.
quellan_add_test(NAME listctrl SOURCES skin_list_tests.cpp list_sort_tests.cpp list_fixture.cpp alloc_check.cpp)
