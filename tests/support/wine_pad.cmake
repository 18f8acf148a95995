# The controller for Windows programs under Wine (wine_pad.c): a Linux
# library preloaded into a Wine prefix's processes. Built by the Linux build;
# the Windows build's winepad tests take it from build/linux.
if(NOT WIN32)
  add_library(kelvo_wine_pad SHARED ${KELVO_TEST_DIR}/wine_pad.c)
  target_include_directories(kelvo_wine_pad PRIVATE ${SDL2_INCLUDE_DIRS})
  target_compile_options(kelvo_wine_pad PRIVATE -Wall -Wextra -Werror)
  target_link_libraries(kelvo_wine_pad PRIVATE dl Threads::Threads)
endif()
