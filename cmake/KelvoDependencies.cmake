if(MINGW)
  # By the path of the static archive: the import library (libz.dll.a) would
  # make every program need zlib1.dll, which Wine happens to bring and a
  # clean Windows does not.
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# nlohmann/json is header-only. The cross build reaches the host's copy through
# an include folder of its own, never the whole host /usr/include.
add_library(kelvo_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(_json_dir ${CMAKE_BINARY_DIR}/host-include)
  file(MAKE_DIRECTORY ${_json_dir})
  if(NOT EXISTS ${_json_dir}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_json_dir}/nlohmann SYMBOLIC)
  endif()
  target_include_directories(kelvo_json SYSTEM INTERFACE ${_json_dir})
else()
  find_package(nlohmann_json 3.10 REQUIRED)
  target_link_libraries(kelvo_json INTERFACE nlohmann_json::nlohmann_json)
endif()

if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst x11)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
endif()

if(KELVO_BUILD_GUI)
  # Qt folders (ui/, skin/, the program) turn on AUTOMOC for themselves.
  # QtSvg only renders the artwork at build time, on the build machine: a
  # cross build takes that renderer from its host sub-build.
  set(_qt_components Core Gui Widgets Network Test)
  if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND _qt_components Svg)
  endif()
  find_package(Qt6 REQUIRED COMPONENTS ${_qt_components})
  # The information and player pages use Qt WebEngine where the target's Qt
  # has it; the Qt for Windows we cross-build with has none, and there the
  # pages show the shipped page as rich text.
  find_package(Qt6 QUIET COMPONENTS WebEngineWidgets)
  if(TARGET Qt6::WebEngineWidgets)
    set(_kelvo_webengine_default ON)
  else()
    set(_kelvo_webengine_default OFF)
  endif()
  option(KELVO_WEBENGINE "Show the web pages with Qt WebEngine (needs Qt6::WebEngineWidgets)"
         ${_kelvo_webengine_default})
  if(KELVO_WEBENGINE AND NOT TARGET Qt6::WebEngineWidgets)
    message(FATAL_ERROR "KELVO_WEBENGINE is ON but Qt6::WebEngineWidgets was not found for this target")
  endif()
  message(STATUS "Web pages with Qt WebEngine: ${KELVO_WEBENGINE}")
else()
  set(KELVO_WEBENGINE OFF)
endif()
