# The engine's hot paths and the polling timer's cadence.
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(bench_engine PRIVATE engine benchmark::benchmark)
add_executable(timer_lateness ${CMAKE_CURRENT_LIST_DIR}/timer_lateness.cpp)
target_link_libraries(timer_lateness PRIVATE engine)
