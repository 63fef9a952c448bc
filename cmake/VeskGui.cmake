# The Qt side: platform layer, localisation, output and the app.
# Built once per character width; `vesk` and `vesk-ansi` are the two programs.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

file(GLOB VESK_GUI_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/gui/platform/*.cpp
    ${CMAKE_SOURCE_DIR}/gui/platform/*.h
    ${CMAKE_SOURCE_DIR}/gui/localisation/*.cpp
    ${CMAKE_SOURCE_DIR}/gui/localisation/*.h
    ${CMAKE_SOURCE_DIR}/gui/output/*.cpp
    ${CMAKE_SOURCE_DIR}/gui/output/*.h
    ${CMAKE_SOURCE_DIR}/gui/app/*.cpp
    ${CMAKE_SOURCE_DIR}/gui/app/*.h)
file(GLOB VESK_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.qrc)

function(vesk_add_gui name core)
    add_library(${name} STATIC ${VESK_GUI_SOURCES} ${VESK_RESOURCE_FILES}
        ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${name} PUBLIC ${core} Qt6::Widgets Qt6::PrintSupport Qt6::Svg
        PkgConfig::CANBERRA)
endfunction()

vesk_add_gui(vesk_gui vesk_core)
vesk_add_gui(vesk_gui_ansi vesk_core_ansi)

# Data files that live next to the programs: language files and sounds.
file(GLOB VESK_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/languages/Vesk-*.json)
file(GLOB VESK_SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.wav)
set(VESK_DATA_STAMPS)
foreach(file IN LISTS VESK_LANGUAGE_FILES)
    get_filename_component(base ${file} NAME)
    add_custom_command(OUTPUT ${VESK_BIN_DIR}/Languages/${base}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${VESK_BIN_DIR}/Languages/${base}
        DEPENDS ${file})
    list(APPEND VESK_DATA_STAMPS ${VESK_BIN_DIR}/Languages/${base})
endforeach()
foreach(file IN LISTS VESK_SOUND_FILES)
    get_filename_component(base ${file} NAME)
    add_custom_command(OUTPUT ${VESK_BIN_DIR}/${base}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${VESK_BIN_DIR}/${base}
        DEPENDS ${file})
    list(APPEND VESK_DATA_STAMPS ${VESK_BIN_DIR}/${base})
endforeach()
add_custom_target(vesk_data ALL DEPENDS ${VESK_DATA_STAMPS})

if(EXISTS ${CMAKE_SOURCE_DIR}/gui/main.cpp)
    add_executable(vesk ${CMAKE_SOURCE_DIR}/gui/main.cpp)
    target_link_libraries(vesk PRIVATE vesk_gui)
    add_dependencies(vesk vesk_data)
    add_executable(vesk-ansi ${CMAKE_SOURCE_DIR}/gui/main.cpp)
    target_link_libraries(vesk-ansi PRIVATE vesk_gui_ansi)
    add_dependencies(vesk-ansi vesk_data)
endif()
