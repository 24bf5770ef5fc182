# What `cmake --install` puts below the prefix besides the programs, and the
# Debian package CPack builds from it (`cpack -G DEB` in the build folder):
#   share/applications/orvane.desktop    the program opens .orv files; as
#                                        its Exec line names the installed
#                                        program, that program registers
#                                        nothing in the user's folders
#   share/mime/packages/orvane.xml       application/x-orvane, a zip archive
#   share/icons/hicolor/...              program and document icons
#   share/man/man1/orvane-calc.1.gz      the command line's manual

set(_xdg ${CMAKE_CURRENT_SOURCE_DIR}/res/xdg)
set(_staged ${CMAKE_CURRENT_BINARY_DIR}/xdg)

# The registration names the installed program by its path, known only when
# installing: a package installs below /usr whatever prefix was configured.
install(CODE "
  set(PROGRAM \"\${CMAKE_INSTALL_PREFIX}/bin/orvane\")
  configure_file(\"${_xdg}/orvane.desktop.in\" \"${_staged}/orvane.desktop\" @ONLY)
")
install(FILES ${_staged}/orvane.desktop DESTINATION share/applications)
install(FILES ${_xdg}/orvane.xml DESTINATION share/mime/packages)
install(DIRECTORY res/hicolor DESTINATION share/icons)
install(FILES res/svg/orvane.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES res/svg/orvdoc.svg DESTINATION share/icons/hicolor/scalable/mimetypes
        RENAME application-x-orvane.svg)

# Manual pages are installed compressed, without a time stamp in the archive.
set(_man ${CMAKE_CURRENT_BINARY_DIR}/orvane-calc.1.gz)
add_custom_command(OUTPUT ${_man}
                   COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/res/man/orvane-calc.1 > ${_man}
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/man/orvane-calc.1 VERBATIM)
add_custom_target(orvane_man ALL DEPENDS ${_man})
install(FILES ${_man} DESTINATION share/man/man1)

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR Quorrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Anti-slide pile design (澄砾抗滑桩)")
set(CPACK_PACKAGE_DESCRIPTION
    "Designs anti-slide piles: single or double rows with link beam and anchors, analysed as a plane frame on soil springs. Includes the desktop program orvane and the command line orvane-calc.")
# Installed below DESTDIR with the package's own prefix, so the registration
# names the program where the package puts it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorrin <orvane@quorrin.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link, as dpkg-shlibdeps finds their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Chinese texts need a CJK font; the report embeds one whose
# text PDF readers extract again.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-wqy-microhei")
include(CPack)
