kelvo_test(test_games_store
  SOURCES ${KELVO_TEST_DIR}/game_list_test.cpp
          ${KELVO_TEST_DIR}/catalog_test.cpp
  DEPS games_core
  LABELS core)
