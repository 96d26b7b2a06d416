# The release as a user gets it. scripts/package runs on two copies of the
# sources in different folders; the files, zips and manifests must agree byte
# for byte. Then the zip is unpacked into an empty folder of a fresh Wine
# prefix and package_tests.exe drives the program there
# (tests/package/run-unpacked.sh); the Scoop and winget manifests are held to
# their formats and to the zip (tests/package/check-manifests.py).
set(quellan_package_check ${CMAKE_BINARY_DIR}/package-check)
set(quellan_package_scripts ${CMAKE_CURRENT_SOURCE_DIR}/package)

add_executable(package_tests package_tests.cpp e2e_fixture.cpp e2e_program.cpp e2e_remote_list.cpp e2e_person.cpp)
target_link_libraries(package_tests PRIVATE quellan_test_support quellan_test_main comctl32 user32 gdi32 psapi version)
add_dependencies(package_tests QuellanTestHelper)

add_test(NAME package_build
    COMMAND bash ${quellan_package_scripts}/build-copy.sh ${CMAKE_SOURCE_DIR} ${quellan_package_check}/first Quellan build)
add_test(NAME package_reproducible
    COMMAND bash ${quellan_package_scripts}/same-bytes.sh ${CMAKE_SOURCE_DIR} ${quellan_package_check})
add_test(NAME package_unpacked
    COMMAND bash ${quellan_package_scripts}/run-unpacked.sh
            ${quellan_package_check}/first/dist/Quellan-${PROJECT_VERSION}-win64.zip
            $<TARGET_FILE:package_tests> $<TARGET_FILE:QuellanTestHelper>
            ${quellan_package_check}/fresh ${PROJECT_VERSION})
find_program(QUELLAN_PYTHON3 python3 REQUIRED)
add_test(NAME package_manifests
    COMMAND ${QUELLAN_PYTHON3} ${quellan_package_scripts}/check-manifests.py
            ${quellan_package_check}/first/dist ${PROJECT_VERSION})
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP quellan_package TIMEOUT 1200 RUN_SERIAL TRUE)
set_tests_properties(package_reproducible PROPERTIES FIXTURES_REQUIRED quellan_package TIMEOUT 1200 RUN_SERIAL TRUE)
set_tests_properties(package_unpacked PROPERTIES FIXTURES_REQUIRED quellan_package TIMEOUT 600 RUN_SERIAL TRUE)
set_tests_properties(package_manifests PROPERTIES FIXTURES_REQUIRED quellan_package TIMEOUT 60)
