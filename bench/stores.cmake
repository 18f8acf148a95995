# Saving the settings and kv360.ini (goal: each Apply <= 10 ms), loading the
# account list, and parsing the game list and games file (goal: time per
# member independent of the count, 10k against 40k within 1.5x).
kelvo_bench(bench_stores SOURCES ${CMAKE_CURRENT_LIST_DIR}/stores_bench.cpp DEPS app_core x360_core web_core)
kelvo_bench(bench_games SOURCES ${CMAKE_CURRENT_LIST_DIR}/games_bench.cpp DEPS games_core)
