kelvo_test(test_language_choice
  SOURCES ${KELVO_TEST_DIR}/language_choice_test.cpp
  DEPS translations_core
  LABELS core)
