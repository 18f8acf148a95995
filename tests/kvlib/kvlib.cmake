# Tests of the KV library: the portable core on a recording OS (every
# platform), the Linux uinput writer and XTest route, the export tables.
kelvo_test(test_kvlib_core
  SOURCES ${KELVO_TEST_DIR}/keyboard_test.cpp ${KELVO_TEST_DIR}/mouse_test.cpp
          ${KELVO_TEST_DIR}/driver_service_test.cpp ${KELVO_TEST_DIR}/evdev_map_test.cpp
  DEPS kvlib_core
  LABELS core)
