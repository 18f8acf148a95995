set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${_prefix}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests run under 64-bit Wine with a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
set(KELVO_OBJDUMP ${_prefix}-objdump)

# A prefix of Windows packages named in CMAKE_PREFIX_PATH (the Qt for Windows
# of the mingw-x64 preset) becomes a search root of its own, since the
# package search above stays inside the roots. CMake would join such a
# prefix onto itself as a root (<qt>/<qt>), so it is searched through its
# lib/cmake folder, as Qt's own toolchain file does. Qt's host tools (moc,
# rcc, uic) then come from QT_HOST_PATH, /usr by default.
foreach(_kelvo_prefix IN LISTS CMAKE_PREFIX_PATH)
  if(IS_DIRECTORY "${_kelvo_prefix}/lib/cmake" AND NOT _kelvo_prefix IN_LIST CMAKE_FIND_ROOT_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${_kelvo_prefix}")
    list(PREPEND CMAKE_PREFIX_PATH "${_kelvo_prefix}/lib/cmake")
  endif()
endforeach()
