# Warnings are errors for our own code; third-party code (GoogleTest for
# mingw) is built without these flags.
add_library(kelvo_options INTERFACE)
target_compile_options(kelvo_options INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Werror)
target_include_directories(kelvo_options INTERFACE ${PROJECT_SOURCE_DIR})
if(MINGW AND KELVO_BUILD_GUI AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 in the Release build of the Windows program reports a false
  # overlap in libstdc++'s own std::string copy (char_traits.h, after an
  # inlined operator+ or insert). It is off there, and only there (the Linux
  # builds still check it): the code in question is the library's, not ours,
  # and its dozens of copies buried the build log.
  target_compile_options(kelvo_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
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

option(KELVO_THREAD_SAFETY_ANALYSIS "Check the lock annotations with Clang's -Wthread-safety" OFF)
if(KELVO_THREAD_SAFETY_ANALYSIS)
  target_compile_options(kelvo_options INTERFACE -Wthread-safety -Wthread-safety-beta)
endif()

if(MINGW)
  # Without a static runtime the program silently exits with code 53 under
  # Wine (missing libwinpthread-1.dll / zlib1.dll) and fails on real Windows.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

if(KELVO_BUILD_FUZZ)
  # Libraries get coverage instrumentation; only the fuzz programs link the
  # libFuzzer driver (see kelvo_fuzzer in tests/fuzz). Every sanitizer report
  # ends the run: a finding that is only printed would let the stage pass.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# kelvo_core_library(name SOURCES ... [DEPS ...]): a Qt-free static library
# of the listed sources. Each folder's CMakeLists.txt names its portable
# sources and, in one commented block, the backend files of each platform;
# no file is picked by its name alone. Without sources yet it is an interface
# library, so that others can already depend on it.
function(kelvo_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC kelvo_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kelvo_options ${ARG_DEPS})
  endif()
endfunction()
