# Window tests with Qt Test on the offscreen platform (label gui: they need
# the Qt build and run outside the sanitizer configurations).
if(NOT KELVO_BUILD_GUI)
  return()
endif()

function(kelvo_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENV;PREFIX" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE kelvo_options kelvo_ui Qt6::Test ${ARG_DEPS})
  kelvo_qtest_results(results ${name})
  add_test(NAME ${name} COMMAND ${ARG_PREFIX} $<TARGET_FILE:${name}> ${results})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVO_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()

kelvo_ui_test(ui_shell_test SOURCES ${KELVO_TEST_DIR}/ui_shell_test.cpp ${KELVO_TEST_DIR}/ui_test_support.h
              LABELS gui ENV QT_QPA_PLATFORM=offscreen)
kelvo_ui_test(ui_program_test SOURCES ${KELVO_TEST_DIR}/ui_program_test.cpp
              LABELS gui ENV QT_QPA_PLATFORM=offscreen)
add_dependencies(ui_program_test kelvo)
kelvo_ui_test(ui_pad_test SOURCES ${KELVO_TEST_DIR}/ui_pad_test.cpp ${KELVO_TEST_DIR}/ui_test_support.h
              DEPS kelvo_virtual_pad LABELS gui threads ENV QT_QPA_PLATFORM=offscreen)
kelvo_ui_test(ui_end_to_end_test SOURCES ${KELVO_TEST_DIR}/ui_end_to_end_test.cpp ${KELVO_TEST_DIR}/ui_x11_keys.cpp ${KELVO_TEST_DIR}/ui_test_support.h
              DEPS kelvo_virtual_pad PkgConfig::XTST LABELS gui x11 threads ENV QT_QPA_PLATFORM=xcb
              PREFIX xvfb-run -a -s "-screen 0 1920x1080x24")
if(TARGET KV)
  add_dependencies(ui_end_to_end_test KV)
endif()
if(TARGET example_scripts)
  add_dependencies(ui_end_to_end_test example_scripts)
endif()

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(kelvo_window_shots ${KELVO_TEST_DIR}/window_shots.cpp)
target_link_libraries(kelvo_window_shots PRIVATE kelvo_options kelvo_ui)
set_target_properties(kelvo_window_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(ui_shell_test kelvo_artwork)
