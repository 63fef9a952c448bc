# The core: document, symmetry engine and scene pass, plus the allocation balance and
# internal check. No Qt. Built once per character width of the two programs.
file(GLOB VESK_CORE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/document/*.cpp
    ${CMAKE_SOURCE_DIR}/symmetry/*.cpp
    ${CMAKE_SOURCE_DIR}/render/scene*.cpp)
# The Qt side of a core subsystem lives beside it as qt_*.cpp and belongs to the GUI.
list(FILTER VESK_CORE_SOURCES EXCLUDE REGEX "/qt_[^/]*$")
list(APPEND VESK_CORE_SOURCES
    ${CMAKE_SOURCE_DIR}/app/memory_balance.cpp
    ${CMAKE_SOURCE_DIR}/app/internal_check.cpp)

function(vesk_add_core name ansi)
    add_library(${name} STATIC ${VESK_CORE_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(ansi)
        target_compile_definitions(${name} PUBLIC VESK_ANSI)
    endif()
endfunction()
