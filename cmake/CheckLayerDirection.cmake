# Checks that the includes of the program's sources run one way, down the layers:
#
#   core/ (check, balance, ids) <- core/document/ <- core/symmetry/ <- core/render/
#       <- gui/platform/ <- gui/localisation/ and gui/output/ <- gui/app/ <- gui/main.cpp
#
# A source may include headers of its own folder and of any folder below it; the two
# folders that share a level (localisation and output) may not include each other. No
# source under core/ may include a Qt header. Within a folder the includes run one way
# too: no circle of pieces (a header and its source) that include each other, such as
# main_window -> dropped_files -> file_commands -> main_window, where none can be read
# or changed without the others. Tests, benchmarks and tools sit on top and are not
# checked.
#
#   cmake -DVESK_SOURCE_DIR=<source tree> -P cmake/CheckLayerDirection.cmake
cmake_minimum_required(VERSION 3.25)  # the script's own policies: IN_LIST among them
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

# A piece is a header with its source: "gui/app/main_window" for both files.
function(vesk_piece_of path piece_var)
    string(REGEX REPLACE "\\.(h|cpp)$" "" piece "${path}")
    set(${piece_var} "${piece}" PARENT_SCOPE)
endfunction()

set(faults "")
set(pieces "")
foreach(source IN LISTS sources)
    vesk_piece_of(${source} piece)
    list(APPEND pieces ${piece})
    string(MAKE_C_IDENTIFIER "${piece}" piece_id)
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
        vesk_piece_of(${header} header_piece)
        if(NOT header_piece STREQUAL piece)
            list(APPEND includes_of_${piece_id} ${header_piece})
        endif()
        vesk_layer_of(${header} header_folder header_level)
        if(header_folder STREQUAL "")
            list(APPEND faults "${source}: \"${header}\" is not a header of a layer")
        elseif(NOT header_folder STREQUAL folder AND NOT header_level LESS level)
            list(APPEND faults "${source} (${folder}): \"${header}\" is in ${header_folder}, not below")
        endif()
    endforeach()
endforeach()

# Include circles: pieces that include nothing still standing are taken away until none
# is left; what stays includes itself through the others.
list(REMOVE_DUPLICATES pieces)
set(standing ${pieces})
set(taken TRUE)
while(taken)
    set(taken FALSE)
    foreach(piece IN LISTS standing)
        string(MAKE_C_IDENTIFIER "${piece}" piece_id)
        set(still "")
        foreach(included IN LISTS includes_of_${piece_id})
            if(included IN_LIST standing)
                list(APPEND still ${included})
            endif()
        endforeach()
        if(NOT still)
            list(REMOVE_ITEM standing ${piece})
            set(taken TRUE)
        endif()
    endforeach()
endwhile()
if(standing)
    # One circle, followed from a piece that stands until a piece comes round again.
    list(GET standing 0 piece)
    set(path "")
    while(NOT piece IN_LIST path)
        list(APPEND path ${piece})
        string(MAKE_C_IDENTIFIER "${piece}" piece_id)
        foreach(included IN LISTS includes_of_${piece_id})
            if(included IN_LIST standing)
                set(piece ${included})
                break()
            endif()
        endforeach()
    endwhile()
    list(FIND path ${piece} start)
    list(SUBLIST path ${start} -1 circle)
    list(APPEND circle ${piece})
    list(JOIN circle " -> " circle_text)
    list(APPEND faults "an include circle: ${circle_text}")
endif()

list(LENGTH sources count)
if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Includes against the layers:\n  ${report}")
endif()
message(STATUS
    "${count} sources include only their own layer and the layers below, in no circle")
