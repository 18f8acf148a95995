# The mapping page and its editors on the offscreen platform.
if(NOT KELVO_BUILD_GUI)
  return()
endif()
kelvo_ui_test(mapping_ui_test SOURCES ${KELVO_TEST_DIR}/mapping_ui_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
add_dependencies(mapping_ui_test kelvo_artwork)
# The editors as a user types and clicks in them, and the page's captions,
# saves and closing.
kelvo_ui_test(mapping_editors_test SOURCES ${KELVO_TEST_DIR}/mapping_editors_test.cpp
              ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h LABELS gui ENV ${_offscreen_env})
add_dependencies(mapping_editors_test kelvo_artwork)
kelvo_ui_test(mapping_page_truth_test SOURCES ${KELVO_TEST_DIR}/mapping_page_truth_test.cpp
              ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h LABELS gui ENV ${_offscreen_env})
add_dependencies(mapping_page_truth_test kelvo_artwork)

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(editor_shots ${KELVO_TEST_DIR}/editor_shots.cpp)
target_link_libraries(editor_shots PRIVATE kelvo_options kelvo_ui Qt6::Test)
kelvo_use_pch(editor_shots kelvo_ui_test_pch)
set_target_properties(editor_shots PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# End to end under Xvfb: a slot edited on the page reaches the running engine.
if(NOT WIN32)
  kelvo_ui_test(mapping_end_to_end_test
                SOURCES ${KELVO_TEST_DIR}/mapping_end_to_end_test.cpp ${PROJECT_SOURCE_DIR}/tests/app/ui_x11_keys.cpp
                        ${PROJECT_SOURCE_DIR}/tests/support/x11_pointer.cpp
                        ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
                DEPS kelvo_virtual_pad PkgConfig::XTST LABELS gui x11 threads ENV QT_QPA_PLATFORM=xcb
                PREFIX xvfb-run -a -s "-screen 0 1920x1080x24")
  add_dependencies(mapping_end_to_end_test kelvo_artwork)
  if(TARGET KV)
    add_dependencies(mapping_end_to_end_test KV)
  endif()
  if(TARGET example_scripts)
    add_dependencies(mapping_end_to_end_test example_scripts)
  endif()
endif()
