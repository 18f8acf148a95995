kelvo_test(test_kv360_store
  SOURCES ${KELVO_TEST_DIR}/kv360_store_test.cpp
  DEPS x360_core
  LABELS core)
