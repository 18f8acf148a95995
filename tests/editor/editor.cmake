# The mapping editor's Qt-free models: captions, key list, mouse choice,
# script picker and library, slider math.
kelvo_test(test_editor_models
  SOURCES ${KELVO_TEST_DIR}/slot_caption_test.cpp ${KELVO_TEST_DIR}/key_list_test.cpp
          ${KELVO_TEST_DIR}/mouse_choice_test.cpp ${KELVO_TEST_DIR}/script_picker_test.cpp
          ${KELVO_TEST_DIR}/script_library_test.cpp ${KELVO_TEST_DIR}/thumb_bar_test.cpp
  DEPS editor_core
  LABELS core)
