# cmake -DVESK_BUILD_DIR=... -DVESK_SOURCE_DIR=... -DVESK_PROGRAM_DIR=lib/vesk
#       -DVESK_BIN_DIR_NAME=bin -P CheckInstalledProgram.cmake
#
# Installs the build into a fresh temporary prefix, checks the layout, and starts the
# installed programs from a working folder of their own under the offscreen platform.
# `--help` answers in the user's language only when the program found its language
# files beside itself, so its first line shows that the installed tree is complete.
set(root ${VESK_BUILD_DIR}/installed-program-test)
set(prefix ${root}/prefix)
set(elsewhere ${root}/elsewhere)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${elsewhere} ${root}/runtime)
file(CHMOD ${root}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${VESK_BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(programs ${prefix}/${VESK_PROGRAM_DIR})
foreach(program IN ITEMS vesk vesk-ansi)
    set(link ${prefix}/${VESK_BIN_DIR_NAME}/${program})
    if(NOT IS_SYMLINK ${link})
        message(FATAL_ERROR "${link} is not a symlink")
    endif()
    file(READ_SYMLINK ${link} target)
    if(IS_ABSOLUTE "${target}")
        message(FATAL_ERROR "${link} points to the absolute ${target}")
    endif()
    file(REAL_PATH ${link} resolved)
    if(NOT resolved STREQUAL "${programs}/${program}")
        message(FATAL_ERROR "${link} leads to ${resolved}, not to ${programs}/${program}")
    endif()
endforeach()
file(GLOB installed_languages ${programs}/Languages/Vesk-*.json)
file(GLOB delivered_languages ${VESK_SOURCE_DIR}/languages/Vesk-*.json)
list(LENGTH installed_languages installed_count)
list(LENGTH delivered_languages delivered_count)
if(NOT installed_count EQUAL delivered_count)
    message(FATAL_ERROR "${installed_count} of ${delivered_count} language files installed")
endif()
foreach(sound IN ITEMS click1.wav click2.wav)
    if(NOT EXISTS ${programs}/${sound})
        message(FATAL_ERROR "${sound} is not beside the programs")
    endif()
endforeach()

# The first line of the usage in language `code`, as the delivered file says it.
function(usage_line code program out)
    file(READ ${VESK_SOURCE_DIR}/languages/Vesk-${code}.json text)
    string(JSON usage GET "${text}" strings 1792)
    string(JSON options GET "${text}" strings 1793)
    string(JSON file GET "${text}" strings 1799)
    set(${out} "${usage} ${program} ${options} [${file}...]" PARENT_SCOPE)
endfunction()

# program (as started), locale, language code
set(starts
    "${prefix}/${VESK_BIN_DIR_NAME}/vesk|C|en"
    "${prefix}/${VESK_BIN_DIR_NAME}/vesk|de_DE.UTF-8|de"
    "${prefix}/${VESK_BIN_DIR_NAME}/vesk-ansi|de_DE.UTF-8|de"
    "${programs}/vesk|de_DE.UTF-8|de")
foreach(start IN LISTS starts)
    string(REPLACE "|" ";" start "${start}")
    list(GET start 0 program)
    list(GET start 1 locale)
    list(GET start 2 code)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=${locale} LANG=${locale}
            QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${root}/runtime ${program} --help
        WORKING_DIRECTORY ${elsewhere}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE error TIMEOUT 30)
    get_filename_component(name ${program} NAME)
    usage_line(${code} ${name} expected)
    string(FIND "${out}" "${expected}\n" at)
    if(NOT result EQUAL 0 OR NOT at EQUAL 0)
        message(FATAL_ERROR "${program} --help in ${locale}: exit ${result}, printed\n"
            "${out}\n${error}\nexpected it to begin with\n${expected}")
    endif()
    message(STATUS "${program} answers in ${code}")
endforeach()
file(REMOVE_RECURSE ${root})
