# The system's key names: the US-layout table on Linux, the system itself on
# Windows (under Wine in CI).
kelvo_test(test_platform_system_key_name
  SOURCES ${KELVO_TEST_DIR}/system_key_name_test.cpp
  DEPS platform
  LABELS core)
