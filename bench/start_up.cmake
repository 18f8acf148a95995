# Start-up of the program on an Xvfb of the benchmark's own: time to the
# main window mapped, CPU time until then, RSS and PSS after 5 s idle and the
# wake-ups while idle (three runs, each with a fresh HOME). With other
# programs as arguments it measures them interleaved with Kelvo (README).
if(NOT WIN32 AND TARGET kelvo)
  add_executable(start_up ${CMAKE_CURRENT_LIST_DIR}/start_up.cpp)
  target_link_libraries(start_up PRIVATE kelvo_options PkgConfig::XCB)
  add_dependencies(start_up kelvo KV)
  kelvo_bench_run(start_up ARGS --runs 3 --idle 5)
endif()
