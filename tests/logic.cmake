# Platform-free logic: position texts, title cuts, settings values, app path,
# column layouts and the sort's text reading. No windows, so it may run alongside.
quellan_add_test(NAME logic PARALLEL SOURCES
    catalogue_logic_tests.cpp
    command_logic_tests.cpp
    rule_logic_tests.cpp
    rights_logic_tests.cpp
    settings_codec_tests.cpp
    listview_logic_tests.cpp
    keyboard_logic_tests.cpp
    run_logic_tests.cpp
    LIBS shell32)
