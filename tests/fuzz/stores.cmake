kelvo_fuzzer(games_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/games_file_fuzz.cpp DEPS games_core)
kelvo_fuzzer(game_catalog SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_catalog_fuzz.cpp DEPS games_core)
kelvo_fuzzer(profile_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_file_fuzz.cpp DEPS platform)
