kelvo_test(test_driver_route_hint
  SOURCES ${KELVO_TEST_DIR}/driver_route_hint_test.cpp
  DEPS app_core
  LABELS core)
