# Warnings are errors for our own code; third-party code (GoogleTest for
# mingw) is built without these flags.
add_library(kelvo_options INTERFACE)
target_compile_options(kelvo_options INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Werror)
target_include_directories(kelvo_options INTERFACE ${PROJECT_SOURCE_DIR})
if(WIN32)
  target_compile_definitions(kelvo_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                     _WIN32_WINNT=0x0601)
endif()

if(KELVO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(KELVO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(MINGW)
  # Without a static runtime the program silently exits with code 53 under
  # Wine (missing libwinpthread-1.dll / zlib1.dll) and fails on real Windows.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# kelvo_library(name SOURCES ... [DEPS ...]): a Qt-free static library.
function(kelvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC kelvo_options ${ARG_DEPS})
endfunction()

if(KELVO_BUILD_FUZZ)
  # Libraries get coverage instrumentation; only the fuzz programs link the
  # libFuzzer driver (see kelvo_fuzzer in tests/fuzz).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# kelvo_folder_library(name [DEPS ...] [EXCLUDE regex...]): a Qt-free static
# library of every .cpp in the current folder. Backend files pick themselves
# by name: *_win32.cpp and dinput_*.cpp build only for Windows, *_linux.cpp,
# sdl_*.cpp and xtest_*.cpp only elsewhere. A folder without sources yet
# yields an interface library so that others can already depend on it.
function(kelvo_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    list(FILTER _sources EXCLUDE REGEX "(_linux\\.cpp|/sdl_[^/]*\\.cpp|/xtest_[^/]*\\.cpp)$")
  else()
    list(FILTER _sources EXCLUDE REGEX "(_win32\\.cpp|/dinput_[^/]*\\.cpp)$")
  endif()
  foreach(rx IN LISTS ARG_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "${rx}")
  endforeach()
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC kelvo_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kelvo_options ${ARG_DEPS})
  endif()
endfunction()
