# The games page and the main window's game strip (Qt Test, offscreen;
# kelvo_ui_test and the platform's test environment come from tests/app).
if(NOT KELVO_BUILD_GUI OR NOT COMMAND kelvo_ui_test)
  return()
endif()
foreach(_games_test games_page_test game_strip_test)
  kelvo_ui_test(${_games_test} SOURCES ${KELVO_TEST_DIR}/${_games_test}.cpp ${KELVO_TEST_DIR}/games_ui_support.h
                LABELS gui ENV ${_offscreen_env})
  add_dependencies(${_games_test} kelvo_artwork)
endforeach()

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(kelvo_games_shots ${KELVO_TEST_DIR}/games_shots.cpp)
target_link_libraries(kelvo_games_shots PRIVATE kelvo_options kelvo_ui)
kelvo_use_pch(kelvo_games_shots kelvo_ui_test_pch)
set_target_properties(kelvo_games_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(kelvo_games_shots kelvo_artwork)
