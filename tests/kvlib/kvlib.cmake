# Tests of the KV library: the portable core on a recording OS (every
# platform), the Linux uinput writer, XTest route and export table, and the
# DLL under Wine.
kelvo_test(test_kvlib_core
  SOURCES ${KELVO_TEST_DIR}/keyboard_test.cpp ${KELVO_TEST_DIR}/mouse_test.cpp
          ${KELVO_TEST_DIR}/driver_service_test.cpp ${KELVO_TEST_DIR}/evdev_map_test.cpp
  DEPS kvlib_core
  LABELS core)

# Every export called once through its C function, on the recording OS: the
# test program links the export bodies (exports.cpp) and the core, and brings
# the OS layer itself. The names come from the list the library is built from.
file(STRINGS ${KVLIB_EXPORT_LIST_LINUX} _kv_c_names)
set(_kv_c_inc "")
foreach(name IN LISTS _kv_c_names)
  string(APPEND _kv_c_inc "\"${name}\",\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/kvlib/kvlib_export_names.inc CONTENT "${_kv_c_inc}")
kelvo_test(test_kvlib_export_table
  SOURCES ${KELVO_TEST_DIR}/export_table_test.cpp ${PROJECT_SOURCE_DIR}/kvlib/exports.cpp
  DEPS kvlib_core
  LABELS core)
target_include_directories(test_kvlib_export_table PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kvlib)

if(WIN32)
  # The names the DLL must export, from the same list the .def file comes from.
  file(STRINGS ${KVLIB_EXPORT_LIST_WINDOWS} _kv_names)
  set(_kv_inc "")
  foreach(name IN LISTS _kv_names)
    string(APPEND _kv_inc "\"${name}\",\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/kvlib/kvlib_exports.inc CONTENT "${_kv_inc}")
  kelvo_test(test_kvlib_dll
    SOURCES ${KELVO_TEST_DIR}/kv_dll_win32_test.cpp
    DEPS advapi32
    LABELS core)
  target_include_directories(test_kvlib_dll PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kvlib)
  add_dependencies(test_kvlib_dll KV)
else()
  kelvo_test(test_kvlib_uinput
    SOURCES ${KELVO_TEST_DIR}/uinput_pipe_linux_test.cpp
    DEPS kvlib_os
    LABELS core)

  # The system route under a virtual X server.
  add_executable(test_kvlib_xtest ${KELVO_TEST_DIR}/xtest_linux_test.cpp)
  target_link_libraries(test_kvlib_xtest PRIVATE kelvo_options GTest::gtest GTest::gtest_main KV PkgConfig::XTST)
  kelvo_gtest_results(results test_kvlib_xtest)
  add_test(NAME test_kvlib_xtest COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:test_kvlib_xtest>
                                         ${results})
  set_tests_properties(test_kvlib_xtest PROPERTIES LABELS "x11")

  # libKV.so exports exactly the listed names.
  add_test(NAME test_kvlib_exports
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:KV> -DEXPECTED=${KVLIB_EXPORT_LIST_LINUX} -DTOOL=nm
            -DKIND=elf -P ${PROJECT_SOURCE_DIR}/kvlib/check_exports.cmake)
  set_tests_properties(test_kvlib_exports PROPERTIES LABELS "core")
endif()
