# The main window's notice line (the hint for a closed driver route).
if(NOT KELVO_BUILD_GUI)
  return()
endif()
kelvo_ui_test(ui_notice_test SOURCES ${KELVO_TEST_DIR}/ui_notice_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              DEPS app_core LABELS gui ENV ${_offscreen_env})

# Review helper for scripts/screenshot: the main window with the hint.
add_executable(kelvo_notice_shots ${KELVO_TEST_DIR}/notice_shots.cpp)
target_link_libraries(kelvo_notice_shots PRIVATE kelvo_options kelvo_ui app_core)
kelvo_use_pch(kelvo_notice_shots kelvo_ui_test_pch)
set_target_properties(kelvo_notice_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
