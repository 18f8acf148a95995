# The information and player pages with Qt WebEngine, against a local HTTP
# server (the offscreen environment of ui.cmake runs Chromium without its
# sandbox and GPU).
if(NOT KELVO_BUILD_GUI OR NOT KELVO_WEBENGINE)
  return()
endif()
kelvo_ui_test(web_page_test SOURCES ${KELVO_TEST_DIR}/web_page_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
