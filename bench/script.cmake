# Script file load and save of a full set. Goals: load <= 3 ms, save <= 10 ms.
kelvo_bench(bench_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_bench.cpp DEPS engine)
