# Writers of one settings file at once: threads of the test and
# QuellanSettingsRival.exe processes, through the program's own code; and a
# change that waits for, or gives up on, the lock another process holds.
add_executable(QuellanSettingsRival WIN32
    settings_rival/RivalMain.cpp settings_rival/RivalLoops.cpp support/Files.cpp support/IniText.cpp support/Utf8.cpp)
target_link_libraries(QuellanSettingsRival PRIVATE quellan_core shell32)
target_link_options(QuellanSettingsRival PRIVATE -municode)
quellan_add_test(NAME settings_rivals SOURCES settings_rivals_tests.cpp settings_rival/RivalLoops.cpp)
add_dependencies(settings_rivals_tests QuellanSettingsRival)
