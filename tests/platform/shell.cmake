kelvo_test(platform_shell_test SOURCES ${KELVO_TEST_DIR}/shell_test.cpp DEPS platform LABELS core)
