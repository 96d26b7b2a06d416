# The release: its one version (the project's), the version resources of
# Quellan.exe and Pellix.dll, Quellan.exe's manifest, release builds that come
# out byte for byte the same in any folder, and the zip a user downloads
# (target quellan_zip, built by scripts/package) with the Scoop and winget
# manifests that point at it. Included right after project().

set(QUELLAN_PUBLISHER "The Quellan authors")
set(QUELLAN_COPYRIGHT "Copyright (c) 2026 ${QUELLAN_PUBLISHER}")
set(QUELLAN_SUMMARY "Hides and reveals the top-level windows of other programs")
set(QUELLAN_ZIP_NAME Quellan-${PROJECT_VERSION}-win64.zip)
set(QUELLAN_ZIP ${CMAKE_BINARY_DIR}/${QUELLAN_ZIP_NAME})
# Releases are published on the project's page, each zip under its version's
# tag; the manifests send Scoop and winget to that address.
set(QUELLAN_HOMEPAGE "https://github.com/quellan/quellan")
set(QUELLAN_ZIP_URL "${QUELLAN_HOMEPAGE}/releases/download/v${PROJECT_VERSION}/${QUELLAN_ZIP_NAME}")

# A release build names no folder of the build and carries no link time: the
# objects map both trees to ".", the linker writes no time stamp and the
# symbols (with any path they hold) are stripped.
add_compile_options(
    "$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:C,CXX>>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>"
    "$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:C,CXX>>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=.>")
add_link_options("$<$<CONFIG:Release>:-Wl,--no-insert-timestamp>" "$<$<CONFIG:Release>:-s>")

# A version resource from res/Version.rc.in for one shipped module; `extra`
# is added to the script as it is (Quellan.exe's manifest).
function(quellan_version_resource target file description type extra)
    set(QUELLAN_MODULE_FILE ${file})
    set(QUELLAN_MODULE_DESCRIPTION ${description})
    set(QUELLAN_MODULE_TYPE ${type})
    set(QUELLAN_MODULE_EXTRA ${extra})
    set(script ${CMAKE_BINARY_DIR}/release/${target}Version.rc)
    configure_file(${CMAKE_SOURCE_DIR}/res/Version.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
endfunction()

# The test executables link res/Quellan.rc but are no release: only the two
# shipped modules get these, once every folder has made its targets.
function(quellan_release_targets)
    set(manifest ${CMAKE_BINARY_DIR}/release/Quellan.exe.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/res/Quellan.exe.manifest.in ${manifest} @ONLY)
    quellan_version_resource(Quellan Quellan.exe "Quellan, hides and reveals windows" VFT_APP
        "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${manifest}\"")
    set_source_files_properties(${CMAKE_BINARY_DIR}/release/QuellanVersion.rc PROPERTIES OBJECT_DEPENDS ${manifest})
    quellan_version_resource(Pellix Pellix.dll "Quellan mouse-chord library" VFT_DLL "")

    set(readme ${CMAKE_SOURCE_DIR}/package/README.txt)
    set(license ${CMAKE_SOURCE_DIR}/LICENSE.txt)
    set(help ${CMAKE_BINARY_DIR}/bin/Corvane.chm)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_custom_command(
        OUTPUT ${QUELLAN_ZIP}
        COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/make-zip.py ${QUELLAN_ZIP}
                $<TARGET_FILE:Quellan> $<TARGET_FILE:Pellix> ${help} ${readme} ${license}
        DEPENDS Quellan Pellix help_chm ${help} ${readme} ${license} ${CMAKE_SOURCE_DIR}/cmake/make-zip.py
        COMMENT "Packing ${QUELLAN_ZIP_NAME}"
        VERBATIM)
    quellan_manifests(${CMAKE_BINARY_DIR}/manifests)
    add_custom_target(quellan_zip DEPENDS ${QUELLAN_ZIP} ${CMAKE_BINARY_DIR}/manifests/quellan.json)
endfunction()

# The Scoop and winget manifests of the zip, written into `folder` anew
# whenever the zip is.
function(quellan_manifests folder)
    set(script ${CMAKE_SOURCE_DIR}/cmake/make-manifests.py)
    add_custom_command(
        OUTPUT ${folder}/quellan.json
        COMMAND Python3::Interpreter ${script} ${QUELLAN_ZIP} ${folder}
                --version ${PROJECT_VERSION} --url ${QUELLAN_ZIP_URL} --homepage ${QUELLAN_HOMEPAGE}
                --publisher ${QUELLAN_PUBLISHER} --copyright ${QUELLAN_COPYRIGHT} --summary ${QUELLAN_SUMMARY}
        DEPENDS ${QUELLAN_ZIP} ${script}
        COMMENT "Writing the Scoop and winget manifests of ${QUELLAN_ZIP_NAME}"
        VERBATIM)
endfunction()
cmake_language(DEFER CALL quellan_release_targets)
