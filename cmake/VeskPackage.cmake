# The Debian package: `cpack -G DEB` in the build folder (or `cpack --config
# BUILD/CPackConfig.cmake`) makes vesk_<version>-<release>_amd64.deb from what `cmake
# --install` puts under /usr, the copyright and the changelog in /usr/share/doc/vesk
# included; lintian finds no error in it (.ci/check-package). dpkg-shlibdeps
# (dpkg-dev) finds the libraries the programs link; the rest are what they load or read
# at run time: Qt's platform plugins and SVG module, and fonts for the shipped
# languages (Latin, Arabic, Hebrew, simplified Chinese).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw symmetric patterns")
# Lines of at most 80 characters, as the package's description wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Vesk draws symmetric patterns: pick one of 36 symmetry groups (17 wallpaper,
7 frieze, 12 rosette), a colour, a curve kind and a width, and click points;
every stroke is repeated at once by the group over the whole window.")
# As in package/changelog.Debian. The project has no homepage (vesk.org/report is
# where problems are reported), so the package names none.
set(CPACK_PACKAGE_CONTACT "The Vesk developers <developers@vesk.org>")
# The first packaging of this version: the Debian revision of package/changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, fonts-dejavu-core, fonts-noto-core, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, sound-theme-freedesktop")
include(CPack)
