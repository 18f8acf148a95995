# Hostile records and strings through the KV export bodies.
kelvo_fuzzer(kvlib SOURCES ${CMAKE_CURRENT_LIST_DIR}/kvlib_fuzz.cpp DEPS kvlib_core)
