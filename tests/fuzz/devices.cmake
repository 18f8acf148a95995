# The model table "joy_model.js" and the model layout files.
kelvo_fuzzer(model_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_table_fuzz.cpp DEPS devices)
kelvo_fuzzer(layout_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout_file_fuzz.cpp DEPS platform)
