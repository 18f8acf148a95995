kelvo_test(test_x360_map
  SOURCES ${KELVO_TEST_DIR}/x360_map_test.cpp
  DEPS x360_core
  LABELS core)
