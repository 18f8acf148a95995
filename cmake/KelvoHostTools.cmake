# Programs that run during the build (the artwork renderer, kvtool for the
# example scripts) and the review helper that takes screenshots always run on
# the build machine. A native build uses its own targets. A cross build takes
# them from a native build of this same tree (see below), so that no build
# step needs Wine and the target needs no QtSvg.
#
# Sets, for assets/ and scripts:
#   KELVO_HOST_SVG_RENDER   command that renders one SVG to a PNG
#   KELVO_HOST_KVTOOL       command that turns a JSON script into a script file
#   KELVO_HOST_SCREEN_GRAB  command that saves a picture of the X screen
# Each is a target name in a native build and a file path in a cross build;
# either form works in add_custom_command's COMMAND and DEPENDS. They are
# empty in a cross build without the program (nothing there needs them).
# KELVO_HOST_TOOLS_TARGET names the target that makes them (empty if native).

if(NOT CMAKE_CROSSCOMPILING)
  set(KELVO_HOST_SVG_RENDER kelvo_svg_render)
  set(KELVO_HOST_KVTOOL kvtool)
  set(KELVO_HOST_SCREEN_GRAB kelvo_screen_grab)
  set(KELVO_HOST_TOOLS_TARGET "")
  return()
endif()
set(KELVO_HOST_SVG_RENDER "")
set(KELVO_HOST_KVTOOL "")
set(KELVO_HOST_SCREEN_GRAB "")
set(KELVO_HOST_TOOLS_TARGET "")
if(NOT KELVO_BUILD_GUI)
  return()
endif()

# A native build of this tree that already exists (the linux preset's, named
# by KELVO_HOST_TOOLS_DIR) makes them in its own folder: its objects are
# built anyway, so the cross build costs nothing more. Without one, a native
# sub-build of its own makes them (host-tools/ in the build folder).
set(KELVO_HOST_TOOLS_DIR "" CACHE PATH "A configured native build of this tree that makes the host tools")
set(_host_targets kelvo_svg_render kvtool kelvo_screen_grab)
if(KELVO_HOST_TOOLS_DIR AND EXISTS ${KELVO_HOST_TOOLS_DIR}/CMakeCache.txt)
  set(_host_dir ${KELVO_HOST_TOOLS_DIR})
  set(_host_shared ON)
  message(STATUS "Host tools: from the native build ${_host_dir}")
else()
  set(_host_dir ${CMAKE_BINARY_DIR}/host-tools)
  set(_host_shared OFF)
  message(STATUS "Host tools: a native sub-build in ${_host_dir}")
endif()
set(KELVO_HOST_SVG_RENDER ${_host_dir}/tools/kelvo_svg_render)
set(KELVO_HOST_KVTOOL ${_host_dir}/bin/kvtool)
set(KELVO_HOST_SCREEN_GRAB ${_host_dir}/tools/kelvo_screen_grab)
set(KELVO_HOST_TOOLS_TARGET kelvo_host_tools)

if(_host_shared)
  # Always asked (a no-op when nothing changed), so an edit of the tools'
  # sources reaches the pictures and scripts.
  add_custom_target(kelvo_host_tools
    COMMAND ${CMAKE_COMMAND} --build ${_host_dir} --target ${_host_targets}
    BYPRODUCTS ${KELVO_HOST_SVG_RENDER} ${KELVO_HOST_KVTOOL} ${KELVO_HOST_SCREEN_GRAB}
    COMMENT "Host tools in ${_host_dir}"
    VERBATIM)
  return()
endif()

include(ExternalProject)
# The environment's compiler launcher (ccache) carries over by itself. An
# unoptimised build: these tools run a few times per build, and -O0 compiles
# fastest. The build step always runs (a no-op when nothing changed), so an
# edit of the tools' sources reaches the pictures and scripts.
ExternalProject_Add(kelvo_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${_host_dir}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE= -DKELVO_BUILD_GUI=ON -DKELVO_BUILD_TESTS=OFF
             -DKELVO_BUILD_BENCH=OFF -DKELVO_BUILD_FUZZ=OFF -DKELVO_SANITIZE=
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${_host_dir} --target ${_host_targets}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${KELVO_HOST_SVG_RENDER} ${KELVO_HOST_KVTOOL} ${KELVO_HOST_SCREEN_GRAB}
  INSTALL_COMMAND ""
  TEST_COMMAND "")
