kelvo_test(test_account_store
  SOURCES ${KELVO_TEST_DIR}/account_store_test.cpp
  DEPS web_core
  LABELS core)
