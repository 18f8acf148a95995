# The memory of the windows step by step, the browser engine's helpers
# included (Linux: it reads /proc). scripts/test runs it on an X display of
# its own, as the program runs.
if(NOT WIN32 AND KELVO_BUILD_GUI AND KELVO_WEBENGINE)
  add_executable(window_memory ${CMAKE_CURRENT_LIST_DIR}/window_memory.cpp)
  set_target_properties(window_memory PROPERTIES AUTOMOC ON)
  target_link_libraries(window_memory PRIVATE kelvo_options kelvo_ui web_ui Qt6::Test)
  add_dependencies(window_memory kelvo_web_engine kelvo_artwork KV)
  kelvo_bench_run(window_memory)
endif()
