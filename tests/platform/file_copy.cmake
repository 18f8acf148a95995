kelvo_test(test_file_copy
  SOURCES ${KELVO_TEST_DIR}/file_copy_test.cpp
  DEPS platform
  LABELS core)
