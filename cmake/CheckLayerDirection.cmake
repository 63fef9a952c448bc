# Checks that the includes of the program's sources run one way, down the layers:
#
#   core/ (check, balance, ids) <- core/document/ <- core/symmetry/ <- core/render/
#       <- gui/platform/ <- gui/localisation/ and gui/output/ <- gui/app/ <- gui/main.cpp
#
# A source may include headers of its own folder and of any folder below it; the two
# folders that share a level (localisation and output) may not include each other. No
# source under core/ may include a Qt header. Tests, benchmarks and tools sit on top and
# are not checked.
#
#   cmake -DVESK_SOURCE_DIR=<source tree> -P cmake/CheckLayerDirection.cmake
if(NOT VESK_SOURCE_DIR)
    message(FATAL_ERROR "VESK_SOURCE_DIR is not set")
endif()

# Folder and level, deepest folders first so that a file finds its own folder.
set(VESK_LAYER_FOLDERS
    core/document 1
    core/symmetry 2
    core/render 3
    core 0
    gui/platform 10
    gui/localisation 20
    gui/output 20
    gui/app 30
    gui 40)

# The folder (from the table) that holds `path`, and its level; empty when none does.
function(vesk_layer_of path folder_var level_var)
    set(folder "")
    set(level "")
    set(pairs ${VESK_LAYER_FOLDERS})
    while(pairs)
        list(POP_FRONT pairs candidate candidate_level)
        if(path MATCHES "^${candidate}/")
            set(folder ${candidate})
            set(level ${candidate_level})
            break()
        endif()
    endwhile()
    set(${folder_var} "${folder}" PARENT_SCOPE)
    set(${level_var} "${level}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${VESK_SOURCE_DIR}
    ${VESK_SOURCE_DIR}/core/*.h ${VESK_SOURCE_DIR}/core/*.cpp
    ${VESK_SOURCE_DIR}/gui/*.h ${VESK_SOURCE_DIR}/gui/*.cpp)
if(NOT sources)
    message(FATAL_ERROR "no sources under ${VESK_SOURCE_DIR}/core or gui")
endif()

set(faults "")
foreach(source IN LISTS sources)
    vesk_layer_of(${source} folder level)
    file(STRINGS ${VESK_SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            list(APPEND faults "${source}: unreadable include: ${line}")
            continue()
        endif()
        set(delimiter "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        # Qt's headers: QWidget, QtCore/..., and the lower-case qglobal.h kind.
        if(folder MATCHES "^core" AND header MATCHES "^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z0-9_]*\\.h$)")
            list(APPEND faults "${source}: Qt header <${header}> in the core")
            continue()
        endif()
        if(delimiter STREQUAL "<")
            continue()
        endif()
        vesk_layer_of(${header} header_folder header_level)
        if(header_folder STREQUAL "")
            list(APPEND faults "${source}: \"${header}\" is not a header of a layer")
        elseif(NOT header_folder STREQUAL folder AND NOT header_level LESS level)
            list(APPEND faults "${source} (${folder}): \"${header}\" is in ${header_folder}, not below")
        endif()
    endforeach()
endforeach()

list(LENGTH sources count)
if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Includes against the layers:\n  ${report}")
endif()
message(STATUS "${count} sources include only their own layer and the layers below")
