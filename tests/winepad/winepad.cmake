# Windows programs with a pad under Wine (label winepad): our xinput1_3.dll
# and kelvo.exe read the wired 360 pad that tests/support/wine_pad.c plugs
# into Wine's bus driver. The fixture is a Linux library from the Linux
# build; each test runs through run-with-pad, which prepares a Wine prefix of
# its own for it. They share that prefix, so they take turns.
if(NOT (WIN32 AND KELVO_BUILD_GUI))
  return()
endif()

# The native build that makes the host tools makes the fixture too.
if(KELVO_HOST_TOOLS_DIR)
  set(_winepad_default ${KELVO_HOST_TOOLS_DIR}/bin/libkelvo_wine_pad.so)
else()
  set(_winepad_default ${PROJECT_SOURCE_DIR}/build/linux/bin/libkelvo_wine_pad.so)
endif()
set(KELVO_WINE_PAD_LIBRARY ${_winepad_default} CACHE FILEPATH "The Linux build's wine pad fixture (target kelvo_wine_pad)")
set(_winepad_work ${CMAKE_BINARY_DIR}/winepad)

add_library(kelvo_wine_pad_control STATIC ${KELVO_TEST_DIR}/wine_pad_control_win32.cpp)
target_link_libraries(kelvo_wine_pad_control PRIVATE kelvo_options)

# kelvo_winepad_test(name SOURCES ... [DEPS ...] [ARGS ...])
function(kelvo_winepad_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kelvo_options kelvo_wine_pad_control GTest::gtest GTest::gtest_main
                                        ${ARG_DEPS})
  kelvo_gtest_results(results ${name})
  add_test(NAME ${name} COMMAND bash ${KELVO_TEST_DIR}/run-with-pad ${KELVO_WINE_PAD_LIBRARY} ${_winepad_work}
                                $<TARGET_FILE:${name}> ${ARG_ARGS} ${results})
  set_tests_properties(${name} PROPERTIES LABELS winepad RESOURCE_LOCK winepad SKIP_RETURN_CODE 77 TIMEOUT 300
                       ENVIRONMENT "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVO_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# Our XInput module beside a "game" that reads it: the 360 pad, then (its own
# test) the plain pad through DirectInput.
kelvo_winepad_test(test_winepad_xinput SOURCES ${KELVO_TEST_DIR}/winepad_xinput_test.cpp
                   ARGS --gtest_filter=-*PlainPad*)
set_property(TEST test_winepad_xinput APPEND PROPERTY ENVIRONMENT "WINEDLLOVERRIDES=xinput1_3=n")
add_dependencies(test_winepad_xinput xinput1_3)
kelvo_gtest_results(_plain_results test_winepad_xinput_plain)
add_test(NAME test_winepad_xinput_plain
         COMMAND bash ${KELVO_TEST_DIR}/run-with-pad ${KELVO_WINE_PAD_LIBRARY} ${_winepad_work}
                 $<TARGET_FILE:test_winepad_xinput> --gtest_filter=*PlainPad* ${_plain_results})
set_tests_properties(test_winepad_xinput_plain PROPERTIES LABELS winepad RESOURCE_LOCK winepad SKIP_RETURN_CODE 77
                     TIMEOUT 300 ENVIRONMENT "KELVO_WINE_PAD_KIND=plain;WINEDLLOVERRIDES=xinput1_3=n")

# kelvo.exe from a copy of the program folder, watched by a keyboard hook.
kelvo_winepad_test(test_winepad_program SOURCES ${KELVO_TEST_DIR}/winepad_program_test.cpp DEPS engine)
add_dependencies(test_winepad_program kelvo kelvo_deploy)
# The same with a plain USB pad, which the program reads through DirectInput
# with exclusive access tied to its main window.
kelvo_gtest_results(_plain_results test_winepad_program_plain)
add_test(NAME test_winepad_program_plain
         COMMAND bash ${KELVO_TEST_DIR}/run-with-pad ${KELVO_WINE_PAD_LIBRARY} ${_winepad_work}
                 $<TARGET_FILE:test_winepad_program> ${_plain_results})
set_tests_properties(test_winepad_program_plain PROPERTIES LABELS winepad RESOURCE_LOCK winepad SKIP_RETURN_CODE 77
                     TIMEOUT 300 ENVIRONMENT "KELVO_WINE_PAD_KIND=plain")
