kelvo_test(test_kvtool
  SOURCES ${KELVO_TEST_DIR}/kvtool_test.cpp
  DEPS kvtool_commands
  LABELS core)
