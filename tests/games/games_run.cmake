# Starting games, the start-up load of the online game list against a local
# HTTP server, and the main window's $1414 handling.
if(NOT KELVO_BUILD_GUI)
  return()
endif()
if(NOT TARGET kelvo_start_probe)
  add_executable(kelvo_start_probe ${PROJECT_SOURCE_DIR}/tests/platform/start_probe.cpp)
  target_link_libraries(kelvo_start_probe PRIVATE kelvo_options)
endif()
kelvo_ui_test(games_run_test SOURCES ${KELVO_TEST_DIR}/games_run_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env} KELVO_START_PROBE=$<TARGET_FILE:kelvo_start_probe>)
add_dependencies(games_run_test kelvo_start_probe)
