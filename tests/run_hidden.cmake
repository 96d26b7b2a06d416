# Quellan.exe /run: real programs started hidden (QuellanRunTarget.exe and the
# processes it starts), with and without a running Quellan.
add_executable(QuellanRunTarget WIN32 run_target/RunTargetMain.cpp)
target_link_libraries(QuellanRunTarget PRIVATE user32 shell32 kernel32)
target_link_options(QuellanRunTarget PRIVATE -municode)
quellan_add_test(NAME run_hidden
    SOURCES run_hidden_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_run.cpp e2e_person.cpp
    LIBS shell32 psapi comctl32 user32 gdi32
    TIMEOUT 400)
add_dependencies(run_hidden_tests Quellan QuellanRunTarget)
