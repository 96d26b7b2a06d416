# One static library per folder, each seeing only the folders it may use.
#
# Headers are included by their folder ("framework/Wnd.h"). A layer's include
# path is a directory of its own holding one link named after the folder, so a
# library sees exactly its own folder and those of the libraries it uses: an
# include that runs to a folder above does not compile.

# The directory whose only entry is <folder>, a link to the source folder.
function(quellan_folder_view folder out)
    set(view ${CMAKE_BINARY_DIR}/layers/${folder})
    if(NOT EXISTS ${view}/${folder})
        file(MAKE_DIRECTORY ${view})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endif()
    set(${out} ${view} PARENT_SCOPE)
endfunction()

# quellan_layer(<folder> SOURCES <files...> [USES <layer targets...>] [LIBS <system libs...>])
# Makes the static library quellan_<folder>.
function(quellan_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES;LIBS")
    quellan_folder_view(${folder} view)
    set(target quellan_${folder})
    add_library(${target} STATIC ${ARG_SOURCES})
    # PUBLIC: whoever uses this layer includes its headers, which include the
    # headers of the layers below.
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC ${ARG_USES} ${ARG_LIBS})
endfunction()

# quellan_header_layer(<folder>): a folder of headers only (resource ids).
function(quellan_header_layer folder)
    quellan_folder_view(${folder} view)
    add_library(quellan_${folder} INTERFACE)
    target_include_directories(quellan_${folder} INTERFACE ${view})
endfunction()
