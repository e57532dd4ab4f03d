# Installing like a desktop program: the game, its freedesktop entry and its icon in the sizes
# an icon theme uses, all under the prefix; and a Debian package of the same files (cpack -G DEB).
include(GNUInstallDirs)

# The icon is drawn from the game's own art by a small tool, at build time.
add_executable(velmora-icons src/app/icons.cpp)
target_link_libraries(velmora-icons PRIVATE game_res platform_host)

set(VELMORA_ICON_SIZES 48 64 128 256)
set(VELMORA_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(VELMORA_ICON_FILES "")
foreach(size IN LISTS VELMORA_ICON_SIZES)
  list(APPEND VELMORA_ICON_FILES ${VELMORA_ICON_DIR}/${size}x${size}/apps/velmora.png)
endforeach()
# A sanitizer build runs the tool too; what the system's libraries keep until exit is no leak
# of ours and must not fail the build.
add_custom_command(
  OUTPUT ${VELMORA_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:velmora-icons> ${VELMORA_ICON_DIR} ${VELMORA_ICON_SIZES}
  DEPENDS velmora-icons
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(velmora_icon_files ALL DEPENDS ${VELMORA_ICON_FILES})

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS VELMORA_ICON_SIZES)
  install(FILES ${VELMORA_ICON_DIR}/${size}x${size}/apps/velmora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time strategy game: take the harbors with your soldiers")
set(CPACK_PACKAGE_DESCRIPTION "Velmora is a single-player real-time strategy game. Bases, camps, cannons and gates stand on the field; you take them by sending soldiers between them, with four spells to help. Twenty-seven levels on three difficulties, saved in three profile slots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora developers <velmora@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages are found from the program itself; the fonts its text is set
# in are data and must be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
