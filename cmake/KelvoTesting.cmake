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

# kelvo_test(name SOURCES ... [DEPS ...] [LABELS ...] [ENV ...])
# One CTest entry per test program; on the cross build CTest runs it through
# the Wine emulator of the toolchain file.
function(kelvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kelvo_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVO_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()
