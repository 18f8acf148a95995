if(NOT KELVO_BUILD_TESTS)
  return()
endif()

if(CMAKE_CROSSCOMPILING)
  # Debian ships GoogleTest only as source for foreign targets.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest 1.12 defines the GTest:: aliases itself.
else()
  find_package(GTest REQUIRED)
endif()

# Every test program writes its case results into one folder of the build,
# <build>/test-results/<test name>.xml (JUnit-style XML from GoogleTest and Qt
# Test alike): scripts/test counts passed, failed and skipped cases from them,
# not from the number of programs. Under Wine the build folder is on drive Z:.
set(KELVO_TEST_RESULTS_DIR ${CMAKE_BINARY_DIR}/test-results)
file(MAKE_DIRECTORY ${KELVO_TEST_RESULTS_DIR})
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(_kelvo_results_seen_by_tests "Z:${KELVO_TEST_RESULTS_DIR}")
else()
  set(_kelvo_results_seen_by_tests "${KELVO_TEST_RESULTS_DIR}")
endif()

# kelvo_gtest_results(var name): the argument that makes GoogleTest program
# `name` write its results file.
function(kelvo_gtest_results var name)
  set(${var} "--gtest_output=xml:${_kelvo_results_seen_by_tests}/${name}.xml" PARENT_SCOPE)
endfunction()

# kelvo_qtest_results(var name): the same for a Qt Test program, which then
# still prints its usual text log.
function(kelvo_qtest_results var name)
  set(${var} -o "${_kelvo_results_seen_by_tests}/${name}.xml,junitxml" -o "-,txt" PARENT_SCOPE)
endfunction()

# kelvo_test(name SOURCES ... [DEPS ...] [LABELS ...] [ENV ...])
# One CTest entry per test program; on the cross build CTest runs it through
# the Wine emulator of the toolchain file.
function(kelvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kelvo_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  kelvo_gtest_results(results ${name})
  add_test(NAME ${name} COMMAND ${name} ${results})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVO_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()
