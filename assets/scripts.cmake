# The example scripts are kept as JSON (readable, reviewable) and turned into
# script files by kvtool at build time, into the program folder's script/.
# The cross build skips them: running kvtool there would need Wine during
# the build, and the Windows package takes the same files from a host build.
if(NOT CMAKE_CROSSCOMPILING)
  file(GLOB _example_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.json)
  set(_script_dir ${CMAKE_BINARY_DIR}/bin/script)
  set(_script_outputs)
  foreach(json IN LISTS _example_scripts)
    get_filename_component(_name ${json} NAME_WE)
    set(_kv ${_script_dir}/${_name}.kv)
    add_custom_command(
      OUTPUT ${_kv}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_script_dir}
      COMMAND $<TARGET_FILE:kvtool> import ${json} ${_kv}
      DEPENDS kvtool ${json}
      COMMENT "Building example script ${_name}.kv"
      VERBATIM)
    list(APPEND _script_outputs ${_kv})
  endforeach()
  add_custom_target(example_scripts ALL DEPENDS ${_script_outputs})
endif()
