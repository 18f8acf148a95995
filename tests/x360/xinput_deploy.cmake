kelvo_test(test_xinput_deploy
  SOURCES ${KELVO_TEST_DIR}/xinput_deploy_test.cpp
  DEPS x360_core
  LABELS core)
