# The decoded pictures of the skin kept on disk between starts.
if(NOT KELVO_BUILD_GUI)
  return()
endif()

kelvo_test(test_skin_picture_cache QT
  SOURCES ${KELVO_TEST_DIR}/picture_cache_test.cpp
  DEPS skin
  LABELS gui)
