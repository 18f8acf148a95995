# Input-to-output latency through the whole chain on an X display (Linux:
# SDL virtual pads and XTest). scripts/test runs the benchmarks under xvfb-run.
if(NOT WIN32 AND TARGET kelvo_virtual_pad)
  add_executable(input_latency ${CMAKE_CURRENT_LIST_DIR}/input_latency.cpp ${CMAKE_CURRENT_LIST_DIR}/latency_x11_receiver.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/latency_x11_receiver.h)
  target_link_libraries(input_latency PRIVATE kelvo_options engine platform kelvo_virtual_pad PkgConfig::X11)
  add_dependencies(input_latency KV)
  kelvo_bench_run(input_latency ARGS 30)
endif()
