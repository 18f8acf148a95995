# The engine's hot paths and the polling timer's cadence.
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(bench_engine PRIVATE engine benchmark::benchmark)
kelvo_bench_run(bench_engine ARGS --benchmark_min_time=0.05)
add_executable(timer_lateness ${CMAKE_CURRENT_LIST_DIR}/timer_lateness.cpp)
target_link_libraries(timer_lateness PRIVATE engine)
# Three seconds at the usual 20 ms interval: enough ticks for the figures.
kelvo_bench_run(timer_lateness ARGS 3 20)
