kelvo_test(test_platform_stores
  SOURCES ${KELVO_TEST_DIR}/profile_file_test.cpp
          ${KELVO_TEST_DIR}/data_protection_test.cpp
          ${KELVO_TEST_DIR}/uninstall_scan_test.cpp
  DEPS platform
  LABELS core)
