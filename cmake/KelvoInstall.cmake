# Installation as a Linux desktop program, and its Debian package (CPack):
#   bin/kelvo, bin/kvtool
#   lib/kelvo/libKV.so              found by the program (platform/program_folder.h)
#   share/kelvo/...                 the bundled files that seed each user's data folder
#   share/applications/kelvo.desktop, share/icons/hicolor/.../kelvo.{svg,png}
#   share/man/man1/kvtool.1.gz, share/man/man6/kelvo.6.gz
#   lib/udev/rules.d/70-kelvo-uinput.rules, lib/modules-load.d/kelvo.conf
# The build folder itself is a program folder; these rules only say where
# each of its files goes in an installation.
if(NOT KELVO_BUILD_GUI OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING)
  return()
endif()

include(GNUInstallDirs)

set(_linux_src ${PROJECT_SOURCE_DIR}/assets/linux)
set(_pkg_out ${CMAKE_BINARY_DIR}/packaging)
set(_bin ${CMAKE_BINARY_DIR}/bin)
set(KELVO_PACKAGE_MAINTAINER "Kelvo maintainers <maintainers@kelvo.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(KELVO_VERSION ${PROJECT_VERSION})
set(KELVO_DEB_VERSION ${PROJECT_VERSION}-1)

# Debian wants 0755 folders whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

# ---- files made at build time: the 256 px icon, compressed man pages, changelog
# The program's icon is the tray drawing (32 x 32): 8 times is 256 px.
set(_icon_svg ${PROJECT_SOURCE_DIR}/assets/artwork/skin/tray.svg)
set(_icon_png ${_pkg_out}/kelvo.png)
add_custom_command(OUTPUT ${_icon_png}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg_out}
                   COMMAND ${KELVO_HOST_SVG_RENDER} ${_icon_svg} ${_icon_png} 8
                   DEPENDS ${_icon_svg} ${KELVO_HOST_SVG_RENDER} VERBATIM)

# Man pages and the changelog carry the version; gzip -n keeps the archive
# free of time stamps, so the same sources give the same package.
set(_gzipped)
foreach(src kvtool.1 kelvo.6 changelog.Debian)
  configure_file(${_linux_src}/${src} ${_pkg_out}/in/${src} @ONLY)
  add_custom_command(OUTPUT ${_pkg_out}/${src}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${_pkg_out}/in/${src} ${_pkg_out}/${src}
                     COMMAND gzip -9nf ${_pkg_out}/${src}
                     DEPENDS ${_pkg_out}/in/${src} VERBATIM)
  list(APPEND _gzipped ${_pkg_out}/${src}.gz)
endforeach()
add_custom_target(kelvo_install_files ALL DEPENDS ${_icon_png} ${_gzipped})

# ---- programs and the output library
install(TARGETS kelvo kvtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# lib/kelvo whatever the system's library folder is called: the program
# looks for it there, beside its bin folder (platform::LibraryFolder).
install(TARGETS KV LIBRARY DESTINATION lib/kelvo)
if(TARGET kelvo_web_engine)
  # The browser engine of the web pages, loaded at their first showing.
  install(TARGETS kelvo_web_engine LIBRARY DESTINATION lib/kelvo)
endif()

# ---- bundled data: what the build lays out beside the executable, by kind,
# so files a run of the build folder left there (settings, games file, the
# user's own scripts) never reach the package.
set(_share ${CMAKE_INSTALL_DATADIR}/kelvo)
install(DIRECTORY ${_bin}/joy DESTINATION ${_share} FILES_MATCHING PATTERN "*.ini" PATTERN "*.png")
install(DIRECTORY ${_bin}/skin DESTINATION ${_share} FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${_bin}/pages DESTINATION ${_share} FILES_MATCHING PATTERN "*.html" PATTERN "*.js")
install(FILES ${_bin}/joy_model.js DESTINATION ${_share})
file(GLOB _example_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scripts/*.json)
foreach(json IN LISTS _example_scripts)
  get_filename_component(name ${json} NAME_WE)
  install(FILES ${_bin}/script/${name}.kv DESTINATION ${_share}/script)
endforeach()
# ---- desktop integration
install(FILES ${_linux_src}/kelvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME kelvo.svg)
install(FILES ${_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${_pkg_out}/kvtool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_pkg_out}/kelvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# udev and systemd read these under the prefix /usr (the package); a
# per-user install keeps them for reference (README: Install).
install(FILES ${_linux_src}/70-kelvo-uinput.rules DESTINATION lib/udev/rules.d)
install(FILES ${_linux_src}/kelvo-modules-load.conf DESTINATION lib/modules-load.d RENAME kelvo.conf)
install(FILES ${_linux_src}/copyright ${_pkg_out}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvo)

# ---- the Debian package: cpack -G DEB in the build folder
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvo")
set(CPACK_PACKAGE_CONTACT "${KELVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gamepad assistant: play keyboard and mouse games with a controller")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvo reads the first attached game controller and produces the keys, key
sequences, mouse buttons and mouse movement that the active script maps to
its inputs. Scripts are edited on a picture of the controller, kept in a
script library and tied to games in a game library.
.
The package brings the program, the kvtool command for scripts, and a udev
rule that lets the logged-in user write to /dev/uinput.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELVO_PACKAGE_MAINTAINER}")
# utils: Debian's games section is for games, whose programs live in
# /usr/games (lintian: package-section-games-but-contains-no-game).
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Our own maintainer scripts (the udev rule applied at once); they also keep
# CPack from adding ldconfig calls for the private lib/kelvo.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${_linux_src}/postinst ${_linux_src}/postrm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
