# cmake -DFOLDER=<program folder> -DSTAGE=<empty folder> -DZIP=<archive> -DREADME=<README.txt>
#       -DOBJDUMP=<objdump> -DSYSTEM_DLLS=<list file> -DCHECK=<check_windows_imports.cmake> -P windows_zip.cmake
# Packs what a user needs from the program folder (no test programs, no
# offscreen platform, no Qt Test) into a zip that unpacks into one folder
# named like the archive, then checks the packed folder's imports once more:
# a DLL that only the tests brought along must not hide a missing one.
cmake_minimum_required(VERSION 3.25)

get_filename_component(name ${ZIP} NAME_WLE)
file(REMOVE_RECURSE ${STAGE})
set(top ${STAGE}/${name})
file(MAKE_DIRECTORY ${top})

# The program, its output library and tool, both XInput modules, Qt and the
# mingw runtime it was built against, and the bundled data.
set(files kelvo.exe KV.dll kvtool.exe xinput1_3.dll x64/xinput1_3.dll
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
    platforms/qwindows.dll joy_model.js)
set(folders joy skin script pages imageformats tls)
foreach(f IN LISTS files)
  if(NOT EXISTS ${FOLDER}/${f})
    message(FATAL_ERROR "the program folder lacks ${f}")
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(COPY ${FOLDER}/${f} DESTINATION ${top}/${dir})
endforeach()
foreach(d IN LISTS folders)
  if(NOT IS_DIRECTORY ${FOLDER}/${d})
    message(FATAL_ERROR "the program folder lacks ${d}/")
  endif()
  file(COPY ${FOLDER}/${d} DESTINATION ${top})
endforeach()
file(COPY ${README} DESTINATION ${top})

execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${top} -DOBJDUMP=${OBJDUMP} -DSYSTEM_DLLS=${SYSTEM_DLLS} -P ${CHECK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the packed folder misses a DLL (above)")
endif()

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${name} WORKING_DIRECTORY ${STAGE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
file(GLOB_RECURSE packed RELATIVE ${STAGE} ${top}/*)
list(LENGTH packed count)
file(SIZE ${ZIP} size)
math(EXPR kib "${size} / 1024")
message(STATUS "${ZIP}: ${count} files, ${kib} KiB")
