# Our own artwork: SVG drawings under artwork/ rendered to PNG at build time
# (1x and @2x, so pictures stay crisp on high-density screens), plus the
# model folders' layout files, the model table and the bundled local pages,
# all laid out in the program folder (${CMAKE_BINARY_DIR}/bin).
set(_art_src ${CMAKE_CURRENT_LIST_DIR}/artwork)
set(_art_out ${CMAKE_BINARY_DIR}/bin)

# Plain files: copied whenever they change.
file(GLOB_RECURSE _art_plain CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/joy/*.ini ${CMAKE_CURRENT_LIST_DIR}/pages/*.html
     ${CMAKE_CURRENT_LIST_DIR}/pages/*.js)
list(APPEND _art_plain ${CMAKE_CURRENT_LIST_DIR}/joy_model.js)
set(_art_outputs)
foreach(src IN LISTS _art_plain)
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_LIST_DIR} ${src})
  add_custom_command(OUTPUT ${_art_out}/${rel}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${_art_out}/${rel}
                     DEPENDS ${src} VERBATIM)
  list(APPEND _art_outputs ${_art_out}/${rel})
endforeach()

# Pictures need Qt's SVG renderer, which only the GUI build has; it runs on
# the build machine (cmake/KelvoHostTools.cmake).
if(KELVO_BUILD_GUI)
  file(GLOB_RECURSE _art_svgs CONFIGURE_DEPENDS ${_art_src}/*.svg)
  foreach(svg IN LISTS _art_svgs)
    file(RELATIVE_PATH rel ${_art_src} ${svg})
    get_filename_component(dir ${rel} DIRECTORY)
    get_filename_component(stem ${rel} NAME_WE)
    set(png ${_art_out}/${dir}/${stem}.png)
    set(png2 ${_art_out}/${dir}/${stem}@2x.png)
    add_custom_command(OUTPUT ${png} ${png2}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${_art_out}/${dir}
                       COMMAND ${KELVO_HOST_SVG_RENDER} ${svg} ${png} 1
                       COMMAND ${KELVO_HOST_SVG_RENDER} ${svg} ${png2} 2
                       DEPENDS ${svg} ${KELVO_HOST_SVG_RENDER} VERBATIM)
    list(APPEND _art_outputs ${png} ${png2})
  endforeach()
endif()

add_custom_target(kelvo_artwork ALL DEPENDS ${_art_outputs})
if(KELVO_HOST_TOOLS_TARGET)
  add_dependencies(kelvo_artwork ${KELVO_HOST_TOOLS_TARGET})
endif()
if(TARGET kelvo)
  add_dependencies(kelvo kelvo_artwork)
endif()
