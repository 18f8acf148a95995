# Window tests with Qt Test on the offscreen platform (label gui: they need
# the Qt build and run outside the sanitizer configurations). The Windows
# build runs those that need neither SDL nor X11 under Wine.
if(NOT KELVO_BUILD_GUI)
  return()
endif()

if(WIN32)
  # Wine hands no variable named QT_* to a Windows program; the WINE-prefixed
  # name arrives without its prefix (the plain names serve a run on Windows
  # itself). Qt's offscreen platform on Windows draws text only with the
  # fonts in QT_QPA_FONTDIR (boxes otherwise): a folder of the build's own
  # with a Latin and a CJK font of this machine.
  set(_test_fonts ${CMAKE_BINARY_DIR}/test-fonts)
  file(MAKE_DIRECTORY ${_test_fonts})
  foreach(_font DejaVuSans.ttf NotoSansCJK-Regular.ttc)
    find_file(_font_file_${_font} ${_font} PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu opentype/noto
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(_font_file_${_font})
      file(CREATE_LINK ${_font_file_${_font}} ${_test_fonts}/${_font} SYMBOLIC COPY_ON_ERROR)
    else()
      message(WARNING "${_font} not found: window tests under Wine draw its text as boxes")
    endif()
  endforeach()
  # Qt writes test output to the debugger channel when it sees no console,
  # which a program run through a pipe under Wine does not have.
  set(_wine_env WINEQT_FORCE_STDERR_LOGGING=1 QT_FORCE_STDERR_LOGGING=1)
  set(_offscreen_env ${_wine_env} WINEQT_QPA_PLATFORM=offscreen QT_QPA_PLATFORM=offscreen
      "WINEQT_QPA_FONTDIR=Z:${_test_fonts}")
else()
  # The offscreen platform has no OpenGL: the web pages' engine (Chromium)
  # runs there without a GPU. (As root the pages start it without its
  # sandbox themselves, as the program does.)
  set(_offscreen_env QT_QPA_PLATFORM=offscreen "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")
endif()

if(KELVO_TEST_PCH)
  kelvo_pch_provider(kelvo_ui_test_pch HEADERS <QtWidgets> <QtTest> DEPS kelvo_ui Qt6::Test)
endif()

function(kelvo_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENV;PREFIX" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE kelvo_options kelvo_ui Qt6::Test ${ARG_DEPS})
  kelvo_use_pch(${name} kelvo_ui_test_pch)
  kelvo_qtest_results(results ${name})
  if(ARG_PREFIX)
    add_test(NAME ${name} COMMAND ${ARG_PREFIX} $<TARGET_FILE:${name}> ${results})
  else()
    # By target name, so that the cross build runs it through Wine.
    add_test(NAME ${name} COMMAND ${name} ${results})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVO_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
  if(TARGET kelvo_deploy)
    # Windows programs need the Qt DLLs and plugins beside them.
    add_dependencies(${name} kelvo_deploy)
  endif()
endfunction()

kelvo_ui_test(ui_shell_test SOURCES ${KELVO_TEST_DIR}/ui_shell_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
kelvo_ui_test(ui_function_window_test SOURCES ${KELVO_TEST_DIR}/ui_function_window_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
kelvo_ui_test(ui_language_test SOURCES ${KELVO_TEST_DIR}/ui_language_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              DEPS web_ui LABELS gui ENV ${_offscreen_env})
add_dependencies(ui_language_test kelvo_artwork)
kelvo_ui_test(ui_library_test SOURCES ${KELVO_TEST_DIR}/ui_library_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
kelvo_ui_test(ui_follow_test SOURCES ${KELVO_TEST_DIR}/ui_follow_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
              LABELS gui ENV ${_offscreen_env})
# The settings window's Apply writes the user's one start entry ("Kelvo" in
# the Run key under Wine, kelvo.desktop in the autostart folder): the tests
# that press it must not run at the same time, or one reads the other's.
set_tests_properties(ui_shell_test ui_language_test ui_follow_test PROPERTIES RESOURCE_LOCK user_start_entry)
if(WIN32)
  # The program it starts runs on the windows platform, the only one on which
  # a close request reaches it: under Wine that needs an X display
  # (scripts/test gives the stage one).
  kelvo_ui_test(ui_program_test SOURCES ${KELVO_TEST_DIR}/ui_program_test.cpp ${KELVO_TEST_DIR}/ui_close_request_win32.cpp
                DEPS user32 LABELS gui ENV ${_wine_env})
else()
  kelvo_ui_test(ui_program_test SOURCES ${KELVO_TEST_DIR}/ui_program_test.cpp ${KELVO_TEST_DIR}/ui_close_request_linux.cpp
                LABELS gui ENV QT_QPA_PLATFORM=offscreen)
endif()
add_dependencies(ui_program_test kelvo)
if(TARGET kelvo_deploy)
  # Every program and library of the folder, the test programs included,
  # finds the DLLs it imports (the deploy step checks the program alone).
  add_test(NAME windows_folder_imports COMMAND ${KELVO_WINDOWS_IMPORT_CHECK})
  set_tests_properties(windows_folder_imports PROPERTIES LABELS gui)
endif()

# SDL2 virtual pads and X11 key events: Linux only.
if(NOT WIN32)
  kelvo_ui_test(ui_pad_test SOURCES ${KELVO_TEST_DIR}/ui_pad_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
                DEPS kelvo_virtual_pad LABELS gui threads ENV QT_QPA_PLATFORM=offscreen)
  kelvo_ui_test(ui_end_to_end_test SOURCES ${KELVO_TEST_DIR}/ui_end_to_end_test.cpp ${KELVO_TEST_DIR}/ui_x11_keys.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
                DEPS kelvo_virtual_pad PkgConfig::XTST PkgConfig::X11 LABELS gui x11 threads ENV QT_QPA_PLATFORM=xcb
                PREFIX xvfb-run -a -s "-screen 0 1920x1080x24")
  if(TARGET KV)
    add_dependencies(ui_end_to_end_test KV)
  endif()
  # Stacking, focus and moves need a window manager: the test starts openbox
  # on its own Xvfb display.
  kelvo_ui_test(ui_windows_x11_test SOURCES ${KELVO_TEST_DIR}/ui_windows_x11_test.cpp
                ${PROJECT_SOURCE_DIR}/tests/support/x11_desktop.cpp ${PROJECT_SOURCE_DIR}/tests/support/x11_desktop.h
                ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
                DEPS PkgConfig::XTST LABELS gui x11 ENV QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1
                "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
                PREFIX xvfb-run -a -s "-screen 0 1280x1024x24")
  # Global hot keys pressed through XTest on an X server of their own.
  kelvo_ui_test(ui_hotkey_test SOURCES ${KELVO_TEST_DIR}/ui_hotkey_test.cpp ${KELVO_TEST_DIR}/ui_x11_keys.cpp ${PROJECT_SOURCE_DIR}/tests/support/ui_test_support.h
                DEPS PkgConfig::XTST PkgConfig::X11 LABELS gui x11 ENV QT_QPA_PLATFORM=xcb
                PREFIX xvfb-run -a -s "-screen 0 1280x1024x24")
  if(TARGET example_scripts)
    add_dependencies(ui_end_to_end_test example_scripts)
  endif()
  # Review helper for scripts/screenshot: the pad test window with a virtual
  # pad off centre.
  add_executable(kelvo_pad_test_shots ${KELVO_TEST_DIR}/pad_test_shots.cpp)
  target_link_libraries(kelvo_pad_test_shots PRIVATE kelvo_options kelvo_ui app_core kelvo_virtual_pad)
  kelvo_use_pch(kelvo_pad_test_shots kelvo_ui_test_pch)
  set_target_properties(kelvo_pad_test_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endif()

# Review helper for scripts/screenshot; built with the tests, run by hand.
add_executable(kelvo_window_shots ${KELVO_TEST_DIR}/window_shots.cpp)
target_link_libraries(kelvo_window_shots PRIVATE kelvo_options kelvo_ui)
kelvo_use_pch(kelvo_window_shots kelvo_ui_test_pch)
set_target_properties(kelvo_window_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(ui_shell_test kelvo_artwork)
add_executable(kelvo_language_shots ${KELVO_TEST_DIR}/language_shots.cpp)
target_link_libraries(kelvo_language_shots PRIVATE kelvo_options kelvo_ui web_ui)
kelvo_use_pch(kelvo_language_shots kelvo_ui_test_pch)
set_target_properties(kelvo_language_shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools AUTOMOC ON)
