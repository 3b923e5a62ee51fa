# `cmake --install` lays the game out as a desktop expects one: the program in
# bin/, its packed data in share/woofden (where the installed program looks:
# src/platform/storage), the menu entry and the icon in the freedesktop
# places. CPack makes a Debian package of the same tree.
include(GNUInstallDirs)

install(TARGETS woofden RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${WOOFDEN_SOURCE_ASSETS}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/woofden"
        PATTERN "README.md" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/woofden.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/packaging/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/woofden.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(CPACK_PACKAGE_NAME "woofden")
set(CPACK_PACKAGE_VENDOR "The Woofden developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D virtual-pet game: pick a puppy and look after it")
# Lines of a Debian description stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Woofden is a 3D virtual-pet game. You pick a puppy and look after it in a
small home of three rooms: feed it, put it to bed, bath it, take it to the
toilet and play fetch. Care earns experience, levels, coins and gems to
spend in the store.")
set(CPACK_PACKAGE_CONTACT "Woofden developers <woofden@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "woofden")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries come from dpkg-shlibdeps; the font, libcurl and the GL drivers are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
