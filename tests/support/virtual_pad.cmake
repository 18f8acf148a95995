# Test helpers shared by several test folders: SDL virtual pads described as
# real controllers (the device tests and the window tests use them).
if(NOT WIN32)
  add_library(kelvo_virtual_pad STATIC ${KELVO_TEST_DIR}/virtual_pad.cpp ${KELVO_TEST_DIR}/virtual_pad.h)
  target_link_libraries(kelvo_virtual_pad PRIVATE kelvo_options PUBLIC engine PkgConfig::SDL2)
endif()
