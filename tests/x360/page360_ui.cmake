# The virtual 360 page (Qt Test, offscreen; kelvo_ui_test and the platform's
# test environment come from tests/app).
if(NOT KELVO_BUILD_GUI OR NOT COMMAND kelvo_ui_test)
  return()
endif()
kelvo_ui_test(page360_ui_test SOURCES ${KELVO_TEST_DIR}/page360_ui_test.cpp DEPS x360_ui LABELS gui
              ENV ${_offscreen_env})

# Review helper, built with the tests, run by hand.
add_executable(kelvo_360_shots ${KELVO_TEST_DIR}/page360_shots.cpp)
target_link_libraries(kelvo_360_shots PRIVATE kelvo_options x360_ui)
kelvo_use_pch(kelvo_360_shots kelvo_ui_test_pch)
set_target_properties(kelvo_360_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
