# Reading a desktop entry's Exec line (entries are files other programs
# write): time per byte independent of the line's length, 64 KiB against
# 256 KiB within 1.5x.
kelvo_bench(bench_desktop_exec SOURCES ${CMAKE_CURRENT_LIST_DIR}/desktop_exec_bench.cpp DEPS platform)
