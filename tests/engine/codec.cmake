kelvo_test(test_codec
  SOURCES ${KELVO_TEST_DIR}/codec_test.cpp ${KELVO_TEST_DIR}/codec_interop_test.cpp
  DEPS engine ZLIB::ZLIB
  LABELS core)
