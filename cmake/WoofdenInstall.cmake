# `cmake --install` lays the game out as a desktop expects one: the program in
# bin/, its packed data in share/woofden (where the program looks, beside
# ../share from itself), the menu entry and the icon in the freedesktop
# places. CPack makes a Debian package of the same tree.
include(GNUInstallDirs)

install(TARGETS woofden RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Storage looks for bin/../share/woofden; a different data folder would leave the program without its data.
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share" AND NOT CMAKE_INSTALL_DATADIR STREQUAL "${CMAKE_INSTALL_PREFIX}/share")
  message(WARNING "CMAKE_INSTALL_DATADIR is ${CMAKE_INSTALL_DATADIR}: the installed game looks for its data in "
                  "../share/woofden beside bin/ and will need WOOFDEN_ASSETS to find it.")
endif()
install(DIRECTORY "${WOOFDEN_SOURCE_ASSETS}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/woofden"
        PATTERN "README.md" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/woofden.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/packaging/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")

set(CPACK_PACKAGE_NAME "woofden")
set(CPACK_PACKAGE_VENDOR "The Woofden developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D virtual-pet game: pick a puppy and look after it")
set(CPACK_PACKAGE_DESCRIPTION
    "Woofden is a 3D virtual-pet game. You pick a puppy and look after it in a small home of three rooms: \
feed it, put it to bed, bath it, take it to the toilet and play fetch. Care earns experience, levels, \
coins and gems to spend in the store.")
set(CPACK_PACKAGE_CONTACT "Woofden developers <woofden@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "woofden")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries come from dpkg-shlibdeps; the font and the GL drivers are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
