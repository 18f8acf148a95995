# One key event and one mouse action through the KV core, sleeps recorded.
if(COMMAND kelvo_bench)
  kelvo_bench(bench_kvlib SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/kvlib_bench.cpp DEPS kvlib_core)
else()
  add_executable(bench_kvlib ${CMAKE_CURRENT_SOURCE_DIR}/kvlib_bench.cpp)
  target_link_libraries(bench_kvlib PRIVATE kelvo_options benchmark::benchmark benchmark::benchmark_main kvlib_core)
endif()
