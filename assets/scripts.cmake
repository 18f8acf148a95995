# The example scripts are kept as JSON (readable, reviewable) and turned into
# script files by kvtool at build time, into the program folder's script/.
# kvtool runs on the build machine (cmake/KelvoHostTools.cmake): a cross
# build uses the one of its host sub-build, so the files are the same bytes.
# A cross build of the core alone has no program folder to fill.
if(NOT KELVO_HOST_KVTOOL)
  return()
endif()
file(GLOB _example_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.json)
set(_script_dir ${CMAKE_BINARY_DIR}/bin/script)
set(_script_outputs)
foreach(json IN LISTS _example_scripts)
  get_filename_component(_name ${json} NAME_WE)
  set(_kv ${_script_dir}/${_name}.kv)
  add_custom_command(
    OUTPUT ${_kv}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_script_dir}
    COMMAND ${KELVO_HOST_KVTOOL} import ${json} ${_kv}
    DEPENDS ${KELVO_HOST_KVTOOL} ${json}
    COMMENT "Building example script ${_name}.kv"
    VERBATIM)
  list(APPEND _script_outputs ${_kv})
endforeach()
add_custom_target(example_scripts ALL DEPENDS ${_script_outputs})
if(KELVO_HOST_TOOLS_TARGET)
  add_dependencies(example_scripts ${KELVO_HOST_TOOLS_TARGET})
endif()
