kelvo_test(test_games_detection
  SOURCES ${KELVO_TEST_DIR}/game_detection_test.cpp
  DEPS games_core
  LABELS core)
