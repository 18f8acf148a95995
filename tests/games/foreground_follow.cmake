# Which script follows the program in front.
kelvo_test(test_foreground_follow
  SOURCES ${KELVO_TEST_DIR}/foreground_follow_test.cpp
  DEPS games_core
  LABELS core)
