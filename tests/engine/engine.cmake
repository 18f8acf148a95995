# The mapping engine, the polling manager and timer, the output binding and
# the key names.
kelvo_test(test_engine_replay
  SOURCES ${KELVO_TEST_DIR}/engine_replay_test.cpp ${KELVO_TEST_DIR}/engine_switch_test.cpp
          ${KELVO_TEST_DIR}/engine_mouse_distance_test.cpp
  DEPS engine kvtool_commands
  LABELS core)
kelvo_test(test_engine_output
  SOURCES ${KELVO_TEST_DIR}/engine_output_test.cpp
  DEPS engine kvtool_commands
  LABELS core)
kelvo_test(test_engine_keynames
  SOURCES ${KELVO_TEST_DIR}/engine_keynames_test.cpp
  DEPS engine kvtool_commands
  LABELS core)
kelvo_test(test_engine_timer
  SOURCES ${KELVO_TEST_DIR}/engine_timer_test.cpp
  DEPS engine kvtool_commands
  LABELS core threads)
kelvo_test(test_engine_threads
  SOURCES ${KELVO_TEST_DIR}/engine_threads_test.cpp
  DEPS engine kvtool_commands
  LABELS core threads)
kelvo_test(test_engine_readings
  SOURCES ${KELVO_TEST_DIR}/engine_readings_test.cpp
  DEPS engine kvtool_commands
  LABELS core)
