# The script library page, its new-script dialog and the slider control
# (Qt Test on the offscreen platform), and the review pictures of them.
if(NOT KELVO_BUILD_GUI)
  return()
endif()

kelvo_ui_test(library_ui_test SOURCES ${KELVO_TEST_DIR}/library_ui_test.cpp ${KELVO_TEST_DIR}/library_ui_test_support.h
              DEPS editor_ui LABELS gui ENV ${_offscreen_env})

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(kelvo_library_shots ${KELVO_TEST_DIR}/library_shots.cpp ${KELVO_TEST_DIR}/library_ui_test_support.h)
target_link_libraries(kelvo_library_shots PRIVATE kelvo_options editor_ui)
kelvo_use_pch(kelvo_library_shots kelvo_ui_test_pch)
set_target_properties(kelvo_library_shots PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(kelvo_library_shots kelvo_artwork)
