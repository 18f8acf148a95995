# The mapping page and its editors on the offscreen platform.
if(NOT KELVO_BUILD_GUI)
  return()
endif()
kelvo_ui_test(mapping_ui_test SOURCES ${KELVO_TEST_DIR}/mapping_ui_test.cpp ${PROJECT_SOURCE_DIR}/tests/app/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
add_dependencies(mapping_ui_test kelvo_artwork)

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(editor_shots ${KELVO_TEST_DIR}/editor_shots.cpp)
target_link_libraries(editor_shots PRIVATE kelvo_options kelvo_ui)
set_target_properties(editor_shots PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
