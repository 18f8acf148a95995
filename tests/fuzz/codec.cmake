# The script loader (archive framing and payload) and the JSON importer of kvtool.
kelvo_fuzzer(codec SOURCES ${CMAKE_CURRENT_LIST_DIR}/codec_fuzz.cpp DEPS engine)
kelvo_fuzzer(script_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_json_fuzz.cpp DEPS kvtool_commands)
