# `cmake --install`: both programs read their language files and sounds next to their
# own executable, so all of it goes into one private folder, <prefix>/lib/vesk, the
# Debian place for a program's own files; <prefix>/bin holds relative symlinks to the
# programs, which find their folder through the link (applicationDirPath reads
# /proc/self/exe). Relative, so the tree works wherever it is installed or unpacked.
include(GNUInstallDirs)
set(VESK_INSTALL_PROGRAM_DIR "lib/vesk" CACHE STRING
    "Folder below the prefix for the programs, their Languages/ and sounds")

install(TARGETS vesk vesk-ansi RUNTIME DESTINATION ${VESK_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/languages/
    DESTINATION ${VESK_INSTALL_PROGRAM_DIR}/Languages FILES_MATCHING PATTERN "Vesk-*.json")
file(GLOB VESK_INSTALLED_SOUNDS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.wav)
install(FILES ${VESK_INSTALLED_SOUNDS} DESTINATION ${VESK_INSTALL_PROGRAM_DIR})

# The links are made here in the build tree and installed as links.
file(RELATIVE_PATH VESK_BIN_TO_PROGRAMS /${CMAKE_INSTALL_BINDIR} /${VESK_INSTALL_PROGRAM_DIR})
set(VESK_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${VESK_LINK_DIR})
foreach(program IN ITEMS vesk vesk-ansi)
    file(CREATE_LINK ${VESK_BIN_TO_PROGRAMS}/${program} ${VESK_LINK_DIR}/${program} SYMBOLIC)
    install(FILES ${VESK_LINK_DIR}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# What a desktop needs to offer the program: the launcher, the software-centre entry,
# the drawing-file type (known by its extension and by its first bytes) and the icon.
set(VESK_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${VESK_DESKTOP_DIR}/vesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VESK_DESKTOP_DIR}/org.vesk.Vesk.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VESK_DESKTOP_DIR}/vesk-drawing.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
set(VESK_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vesk-${size}.png
        DESTINATION ${VESK_ICON_DIR}/${size}x${size}/apps RENAME vesk.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vesk.svg DESTINATION ${VESK_ICON_DIR}/scalable/apps)

# The package's papers: the machine-readable copyright and the Debian changelog,
# compressed as Debian wants it (gzip -9, no name or time in it).
set(VESK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vesk)
set(VESK_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/package)
set(VESK_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz)
add_custom_command(OUTPUT ${VESK_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E copy ${VESK_PACKAGE_DIR}/changelog.Debian
        ${CMAKE_BINARY_DIR}/package/changelog.Debian
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/package/changelog.Debian
    DEPENDS ${VESK_PACKAGE_DIR}/changelog.Debian
    VERBATIM)
add_custom_target(vesk_package_papers ALL DEPENDS ${VESK_CHANGELOG_GZ})
install(FILES ${VESK_PACKAGE_DIR}/copyright ${VESK_CHANGELOG_GZ} DESTINATION ${VESK_DOC_DIR})

# Installs the build into a temporary prefix and starts the installed programs from
# another folder: through the links, by full path, in English and in German.
add_test(NAME installed_program
    COMMAND ${CMAKE_COMMAND} -DVESK_BUILD_DIR=${CMAKE_BINARY_DIR}
        -DVESK_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DVESK_PROGRAM_DIR=${VESK_INSTALL_PROGRAM_DIR}
        -DVESK_BIN_DIR_NAME=${CMAKE_INSTALL_BINDIR}
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstalledProgram.cmake)
set_tests_properties(installed_program PROPERTIES TIMEOUT 120)
