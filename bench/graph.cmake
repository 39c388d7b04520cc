# bench_graph: CPU cost of the capture graph per second of audio.
add_executable(bench_graph ${CMAKE_CURRENT_LIST_DIR}/bench_graph.cpp)
target_link_libraries(bench_graph PRIVATE capture_test_support purlwave_capture)
