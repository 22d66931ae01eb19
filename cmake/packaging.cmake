# `make package` (the target `package`): what the install rules put in place,
# made by CPack into a Debian package, or on Windows into a zip whose one
# folder a user unpacks and runs whist.exe in.
set(CPACK_PACKAGE_NAME whist)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "whist")
# The Maintainer field: a name and an address.
set(CPACK_PACKAGE_CONTACT "whist developers <whist@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "whisting coefficients for three and four players")
set(CPACK_PACKAGE_DESCRIPTION
    "For a whisting coefficient K and one of three scoring systems, whist reads\n"
    "the system's two prepared tables (four and three players) and shows, for\n"
    "the rows n = 7 to 10, the ratio P and the value E weighted by it for the\n"
    "responsible and the semi-responsible whist, on one 80x25 colour text\n"
    "screen. Through a pipe it prints the screen as text, and its exit status\n"
    "tells a script whether the tables were shown. Example tables and the\n"
    "README are in /usr/share/doc/whist.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME whist-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A calculator over tables of numbers: Debian's section for programs that
# compute. Not games, which is for the games themselves, installed in
# /usr/games; nor utils, the tools that look after a system and its files.
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those the binary has: dpkg-shlibdeps reads them off
# it (none for the static executable).
find_program(WHIST_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(WHIST_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# Reproducible packages: the times they hold (package_time.cmake), their
# members' order and owners, and SHA256SUMS beside them (finish_packages.cmake).
# The directories CPack makes itself are 755 as the install's are.
set(CPACK_WHIST_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/finish_packages.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

include(CPack)
