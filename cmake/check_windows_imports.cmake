# cmake -DFOLDER=<program folder> -DOBJDUMP=<objdump> -DSYSTEM_DLLS=<list file> [-DPROGRAMS=<a.exe;b.exe>]
#       -P check_windows_imports.cmake
# Lists the imports of every .exe and .dll in FOLDER and its sub-folders
# (Qt's plugins) and fails when one names a DLL that is neither one of
# Windows' own (SYSTEM_DLLS, api-ms-win-* API sets) nor present in FOLDER
# itself: Windows looks for a program's DLLs, and for those of the plugins
# it loads, in the program's folder, not beside the plugin.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${SYSTEM_DLLS} system_dlls REGEX "^[^#]")
list(TRANSFORM system_dlls TOLOWER)

file(GLOB present RELATIVE ${FOLDER} ${FOLDER}/*.dll)
list(TRANSFORM present TOLOWER)

# PROGRAMS limits the programs looked at to those named (the deploy step,
# which may run while test programs are still being linked into the same
# folder); every library is always looked at.
if(DEFINED PROGRAMS)
  file(GLOB_RECURSE modules ${FOLDER}/*.dll)
  foreach(program IN LISTS PROGRAMS)
    list(APPEND modules ${FOLDER}/${program})
  endforeach()
else()
  file(GLOB_RECURSE modules ${FOLDER}/*.exe ${FOLDER}/*.dll)
endif()
list(SORT modules)
if(NOT modules)
  message(FATAL_ERROR "${FOLDER} holds no program or library")
endif()

set(problems "")
foreach(module IN LISTS modules)
  execute_process(COMMAND ${OBJDUMP} -p ${module} OUTPUT_VARIABLE dump ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND problems "\n  ${module}: ${OBJDUMP} failed: ${err}")
    continue()
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll)
    if(dll IN_LIST system_dlls OR dll IN_LIST present OR dll MATCHES "^api-ms-win-")
      continue()
    endif()
    file(RELATIVE_PATH name ${FOLDER} ${module})
    string(APPEND problems "\n  ${name} imports ${dll}")
  endforeach()
endforeach()

list(LENGTH modules n)
if(problems)
  message(FATAL_ERROR "DLLs missing from ${FOLDER} (neither Windows' own nor in the folder):${problems}")
endif()
message(STATUS "${n} programs and libraries in ${FOLDER}: every import found")
