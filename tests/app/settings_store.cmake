kelvo_test(test_settings_store
  SOURCES ${KELVO_TEST_DIR}/settings_store_test.cpp
  DEPS app_core
  LABELS core)
