# Controller list, model table and model folders (fixtures in fixtures/).
kelvo_test(test_joy_list
  SOURCES ${KELVO_TEST_DIR}/joy_list_test.cpp
  DEPS devices
  LABELS core)

kelvo_test(test_model_folder
  SOURCES ${KELVO_TEST_DIR}/model_folder_test.cpp
  DEPS devices
  LABELS core)
