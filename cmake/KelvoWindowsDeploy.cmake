# The Windows program folder (${CMAKE_BINARY_DIR}/bin): puts beside kelvo.exe
# what it needs to start on a clean Windows, then checks that every program
# and library there finds each DLL it imports in the folder or among
# Windows' own (cmake/check_windows_imports.cmake). The bundled data (model
# folders, pictures, pages, example scripts) lands there from assets/.
#
# Included from app/CMakeLists.txt (mingw builds) once the program's target
# exists.

set(_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# Qt: the modules of the program (Network for downloads) and of its window
# tests (Test); the platform plugins (windows, and offscreen for the tests);
# the image formats of game icons and downloaded pictures (PNG is built into
# QtGui); the TLS backend of Windows for https downloads.
set(_qt_modules Core Gui Widgets Network Test)
set(_qt_plugins QWindowsIntegrationPlugin QOffscreenIntegrationPlugin QICOPlugin QJpegPlugin
    QSchannelBackendPlugin)

# The mingw runtime (x86-64, SEH) that the Qt DLLs were built against
# (kelvo.exe itself links its runtime statically). The compiler knows where
# its files are.
set(_runtime_files)
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll} OUTPUT_VARIABLE _path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know ${_dll}")
  endif()
  file(REAL_PATH "${_path}" _path)
  list(APPEND _runtime_files "${_path}")
endforeach()

set(_copy_commands)
foreach(_module IN LISTS _qt_modules)
  list(APPEND _copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${_module}> ${_bin}/)
endforeach()
foreach(_plugin IN LISTS _qt_plugins)
  # A plugin keeps the folder name Qt looks for (platforms/, imageformats/, tls/).
  get_target_property(_type Qt6::${_plugin} QT_PLUGIN_TYPE)
  list(APPEND _copy_commands
       COMMAND ${CMAKE_COMMAND} -E make_directory ${_bin}/${_type}
       COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${_plugin}> ${_bin}/${_type}/)
endforeach()
list(APPEND _copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_runtime_files} ${_bin}/)

set(_objdump ${KELVO_OBJDUMP})
if(NOT _objdump)
  set(_objdump ${CMAKE_OBJDUMP})
endif()
set(_import_check_args -DFOLDER=${_bin} -DOBJDUMP=${_objdump}
    -DSYSTEM_DLLS=${PROJECT_SOURCE_DIR}/cmake/windows_system_dlls.txt)
set(_import_check_script -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_imports.cmake)
set(_import_check ${CMAKE_COMMAND} ${_import_check_args} ${_import_check_script})

add_custom_target(kelvo_deploy ALL ${_copy_commands}
                  COMMAND ${CMAKE_COMMAND} ${_import_check_args} "-DPROGRAMS=kelvo.exe$<SEMICOLON>kvtool.exe"
                          ${_import_check_script}
                  COMMENT "Program folder: Qt, plugins, mingw runtime; checking every import"
                  VERBATIM)
# The check looks at what the folder holds, so everything that goes there
# comes first.
add_dependencies(kelvo_deploy kelvo KV kvtool kelvo_artwork example_scripts)
# The zip a Windows user unpacks: kelvo-<version>-windows-x64.zip in
# package/ of the build folder, made from the deployed folder.
set(KELVO_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/package/kelvo-${PROJECT_VERSION}-windows-x64.zip)
add_custom_target(kelvo_zip
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${_bin} -DSTAGE=${CMAKE_BINARY_DIR}/package/stage -DZIP=${KELVO_WINDOWS_ZIP}
          -DREADME=${PROJECT_SOURCE_DIR}/assets/windows/README.txt -DOBJDUMP=${_objdump}
          -DSYSTEM_DLLS=${PROJECT_SOURCE_DIR}/cmake/windows_system_dlls.txt
          -DCHECK=${PROJECT_SOURCE_DIR}/cmake/check_windows_imports.cmake
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_zip.cmake
  BYPRODUCTS ${KELVO_WINDOWS_ZIP}
  COMMENT "Packing the program folder into ${KELVO_WINDOWS_ZIP}"
  VERBATIM)
add_dependencies(kelvo_zip kelvo_deploy)
# tests/app/ui.cmake runs the check again once the window tests are built
# into the same folder.
set(KELVO_WINDOWS_IMPORT_CHECK ${_import_check} CACHE INTERNAL "")
