# The skinned scroll bars on a real list view: thumb, steps, pages, drags, timers.
quellan_add_test(NAME scrollbars SOURCES scrollbar_tests.cpp list_fixture.cpp)
