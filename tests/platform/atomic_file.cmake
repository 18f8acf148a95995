kelvo_test(test_atomic_file
  SOURCES ${KELVO_TEST_DIR}/atomic_file_test.cpp
  DEPS platform
  LABELS core)
