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

# Test programs spend much of their compile time reading the same headers:
# GoogleTest and the standard library for every one, Qt for the window tests.
# Each kind is precompiled once (kelvo_test_pch, kelvo_ui_test_pch) and read
# by every program of that kind. A program reads the copy only when it is
# compiled as the copy was: the flags that would differ are set alike here,
# and any difference left fails the build (CMake asks for -Winvalid-pch, and
# warnings are errors), so the saving never goes unnoticed.
# Not for the Windows build: there GCC 12 at -O2 reports false array bounds
# in libstdc++'s own string copies when its headers come precompiled.
if(MINGW)
  set(_kelvo_test_pch_default OFF)
else()
  set(_kelvo_test_pch_default ON)
endif()
option(KELVO_TEST_PCH "Precompile the headers that the test programs share" ${_kelvo_test_pch_default})
set(_kelvo_pch_std <algorithm> <array> <chrono> <cstdint> <cstring> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <thread> <utility> <vector>)
set(_kelvo_pch_stub ${CMAKE_BINARY_DIR}/kelvo_pch_stub.cpp)
if(NOT EXISTS ${_kelvo_pch_stub})
  file(WRITE ${_kelvo_pch_stub} "// Only the precompiled headers of this program are used.\nint main() { return 0; }\n")
endif()

# kelvo_pch_provider(name HEADERS ... DEPS ...): a program that only makes the
# precompiled headers for test programs with these dependencies (a program
# itself, so that its code generation flags are theirs).
function(kelvo_pch_provider name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  add_executable(${name} ${_kelvo_pch_stub})
  target_link_libraries(${name} PRIVATE kelvo_options ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS} ${_kelvo_pch_std})
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  set_target_properties(${name} PROPERTIES KELVO_PCH_DEPS "${ARG_DEPS}")
endfunction()

# kelvo_use_pch(target provider): `target` reads the provider's headers.
function(kelvo_use_pch target provider)
  if(KELVO_TEST_PCH AND TARGET ${provider})
    target_precompile_headers(${target} REUSE_FROM ${provider})
    # The provider's dependencies bring their definitions, which the copy was
    # made with.
    get_target_property(deps ${provider} KELVO_PCH_DEPS)
    target_link_libraries(${target} PRIVATE ${deps})
    # SDL's flags define it for the programs that link the engine; the
    # precompiled copy is only read by sources that agree on it (glibc needs
    # nothing of it).
    target_compile_definitions(${target} PRIVATE _REENTRANT)
  endif()
endfunction()

if(KELVO_TEST_PCH)
  kelvo_pch_provider(kelvo_test_pch HEADERS <gtest/gtest.h> <gmock/gmock.h> DEPS GTest::gtest GTest::gmock)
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

# kelvo_test(name [QT] SOURCES ... [DEPS ...] [LABELS ...] [ENV ...])
# One CTest entry per test program; on the cross build CTest runs it through
# the Wine emulator of the toolchain file. QT: the program links Qt, whose
# definitions the core tests' precompiled copy was not made with, so it reads
# its headers itself.
function(kelvo_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kelvo_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  if(NOT ARG_QT)
    kelvo_use_pch(${name} kelvo_test_pch)
  endif()
  kelvo_gtest_results(results ${name})
  add_test(NAME ${name} COMMAND ${name} ${results})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVO_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()
