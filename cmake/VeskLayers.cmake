# vesk_add_layer(<name> FOLDER <folder> [BELOW <layer>...] [LIBRARIES <target>...])
#
# One layer of the program as two static libraries made of every source in <folder>:
# <name> for `vesk` (UTF-16 at the system boundary) and <name>_ansi for `vesk-ansi`
# (VESK_ANSI, the local 8-bit encoding). Each links the same width of the layers BELOW
# it, and LIBRARIES (Qt modules and the like) as they are. Headers are included from
# the source tree's root: "core/document/document.h", "gui/platform/sound.h".
function(vesk_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "FOLDER" "BELOW;LIBRARIES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${layer_FOLDER}/*.cpp ${layer_FOLDER}/*.h)
    foreach(width IN ITEMS "" "_ansi")
        add_library(${name}${width} STATIC ${sources})
        target_include_directories(${name}${width} PUBLIC ${PROJECT_SOURCE_DIR})
        list(TRANSFORM layer_BELOW APPEND "${width}" OUTPUT_VARIABLE below)
        target_link_libraries(${name}${width} PUBLIC ${below} ${layer_LIBRARIES})
        if(width STREQUAL "_ansi")
            target_compile_definitions(${name}${width} PUBLIC VESK_ANSI)
        endif()
    endforeach()
endfunction()
