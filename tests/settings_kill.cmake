# The settings file under kills: a second process writes it through the
# program's own code and the chord library's journal code, and is killed at
# random moments.
add_executable(QuellanSettingsWriter WIN32 settings_writer/WriterMain.cpp)
target_link_libraries(QuellanSettingsWriter PRIVATE quellan_core pellix_journal)
target_link_options(QuellanSettingsWriter PRIVATE -municode)
quellan_add_test(NAME settings_kill SOURCES settings_kill_tests.cpp LIBS pellix_rules)
add_dependencies(settings_kill_tests QuellanSettingsWriter)
