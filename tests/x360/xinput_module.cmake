if(WIN32)
  # Our xinput1_3.dll loaded as a game loads it; the x86-64 build lands in
  # bin/x64 beside the test program's bin/.
  kelvo_test(test_xinput_module
    SOURCES ${KELVO_TEST_DIR}/xinput_module_win32_test.cpp
    LABELS core
    # Wine prefers its built-in XInput; a game under Wine needs the same.
    ENV WINEDLLOVERRIDES=xinput1_3=n)
  add_dependencies(test_xinput_module xinput1_3)
endif()
