# Starting programs: a stand-in game that records how it was started.
if(NOT TARGET kelvo_start_probe)
  add_executable(kelvo_start_probe ${KELVO_TEST_DIR}/start_probe.cpp)
  target_link_libraries(kelvo_start_probe PRIVATE kelvo_options)
endif()
kelvo_test(test_run_program
  SOURCES ${KELVO_TEST_DIR}/run_program_test.cpp ${KELVO_TEST_DIR}/desktop_exec_test.cpp
  DEPS platform
  LABELS core
  ENV KELVO_START_PROBE=$<TARGET_FILE:kelvo_start_probe>)
add_dependencies(test_run_program kelvo_start_probe)
