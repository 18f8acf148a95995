kelvo_test(test_hotkeys
  SOURCES ${KELVO_TEST_DIR}/hotkeys_test.cpp
  DEPS app_core
  LABELS core)
