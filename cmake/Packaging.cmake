# A Debian package of everything `cmake --install` lays down: `cpack -G DEB` in a build
# configured with CMAKE_INSTALL_PREFIX=/usr and CMAKE_INSTALL_BINDIR=games, where Debian keeps
# games (scripts/package does both).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skellow)
set(CPACK_PACKAGE_VENDOR "The Skellow developers")
set(CPACK_PACKAGE_CONTACT "The Skellow developers <skellow@skellow.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://skellow.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player card game: build the corner piles up by suit")
# The extended description, wrapped as Debian wants it: CPack passes its lines on as they are.
file(READ "${CMAKE_CURRENT_LIST_DIR}/PackageDescription.txt" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the libraries the binary links, found by dpkg-shlibdeps. The one thing
# loaded at run time, the X11 platform plugin, ships in libqt6gui6 itself, and the fonts come
# with fontconfig, which libqt6gui6 depends on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Wayland platform: without it a Wayland session runs the game through XWayland,
# blurred when the desktop scales by a fraction.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
