# The system's key names: the US-layout table on Linux, the system itself on
# Windows (under Wine in CI).
kelvo_test(test_platform_key_names
  SOURCES ${KELVO_TEST_DIR}/key_names_test.cpp
  DEPS platform
  LABELS core)
