kelvo_test(test_kvtool_replay
  SOURCES ${KELVO_TEST_DIR}/replay_test.cpp
  DEPS kvtool_commands
  LABELS core)
