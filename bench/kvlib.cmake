# One key event and one mouse action through the KV core, sleeps recorded.
kelvo_bench(bench_kvlib SOURCES ${CMAKE_CURRENT_LIST_DIR}/kvlib_bench.cpp DEPS kvlib_core)
