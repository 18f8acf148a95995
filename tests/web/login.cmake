kelvo_test(test_account_list
  SOURCES ${KELVO_TEST_DIR}/account_list_test.cpp
  DEPS web_core
  LABELS core)

# The login window and the main window's login button (Qt Test on the
# offscreen platform), and the review pictures of the window.
if(NOT KELVO_BUILD_GUI)
  return()
endif()

kelvo_ui_test(login_ui_test SOURCES ${KELVO_TEST_DIR}/login_ui_test.cpp DEPS web_ui LABELS gui ENV ${_offscreen_env})
add_dependencies(login_ui_test kelvo_artwork)

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(kelvo_login_shots ${KELVO_TEST_DIR}/login_shots.cpp)
target_link_libraries(kelvo_login_shots PRIVATE kelvo_options kelvo_ui web_ui)
kelvo_use_pch(kelvo_login_shots kelvo_ui_test_pch)
set_target_properties(kelvo_login_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(kelvo_login_shots kelvo_artwork)
