# The watcher of the front window: the command-line paths everywhere, the
# X11 watcher under a virtual X server.
kelvo_test(test_foreground_paths
  SOURCES ${KELVO_TEST_DIR}/foreground_paths_test.cpp
  DEPS platform
  LABELS core)

if(NOT WIN32)
  add_executable(test_foreground_x11 ${KELVO_TEST_DIR}/foreground_x11_test.cpp)
  target_link_libraries(test_foreground_x11 PRIVATE kelvo_options GTest::gtest GTest::gtest_main platform PkgConfig::X11)
  kelvo_gtest_results(results test_foreground_x11)
  add_test(NAME test_foreground_x11 COMMAND xvfb-run -a -s "-screen 0 640x480x24" $<TARGET_FILE:test_foreground_x11>
                                            ${results})
  set_tests_properties(test_foreground_x11 PROPERTIES LABELS "x11")
endif()
