# The core: document, symmetry engine and scene pass, plus the allocation balance and
# internal check. No Qt. Built once per character width of the two programs.
file(GLOB VESK_CORE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/core/*.cpp
    ${CMAKE_SOURCE_DIR}/core/document/*.cpp
    ${CMAKE_SOURCE_DIR}/core/symmetry/*.cpp
    ${CMAKE_SOURCE_DIR}/core/render/*.cpp)

function(vesk_add_core name ansi)
    add_library(${name} STATIC ${VESK_CORE_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(ansi)
        target_compile_definitions(${name} PUBLIC VESK_ANSI)
    endif()
endfunction()
