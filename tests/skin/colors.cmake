# The house palette and the style sheets written with its names.
if(NOT KELVO_BUILD_GUI)
  return()
endif()

kelvo_test(test_skin_colors QT
  SOURCES ${KELVO_TEST_DIR}/colors_test.cpp
  DEPS skin
  LABELS gui)
