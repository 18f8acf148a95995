# What the program does when a script fails to load or to be written, with
# the main window and the polling manager wired as the program wires them.
if(NOT KELVO_BUILD_GUI)
  return()
endif()
kelvo_ui_test(ui_script_failures_test SOURCES ${KELVO_TEST_DIR}/ui_script_failures_test.cpp
              ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h LABELS gui ENV ${_offscreen_env})
add_dependencies(ui_script_failures_test kelvo_artwork)
set_tests_properties(ui_script_failures_test PROPERTIES RESOURCE_LOCK user_start_entry)
