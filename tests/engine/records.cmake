kelvo_test(test_records
  SOURCES ${KELVO_TEST_DIR}/records_test.cpp
  DEPS engine
  LABELS core)
