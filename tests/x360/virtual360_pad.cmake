kelvo_test(test_virtual360_pad
  SOURCES ${KELVO_TEST_DIR}/virtual360_pad_test.cpp
  DEPS x360_core
  LABELS core)
kelvo_test(test_virtual360_threads
  SOURCES ${KELVO_TEST_DIR}/virtual360_threads_test.cpp
  DEPS x360_core
  LABELS core threads)
if(NOT WIN32)
  kelvo_test(test_virtual360_uinput
    SOURCES ${KELVO_TEST_DIR}/uinput_pad_linux_test.cpp
    DEPS x360_core
    LABELS core)
endif()
