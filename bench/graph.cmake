# bench_graph: CPU cost of the capture graph per second of audio.
if(TARGET purlwave_capture)
    add_executable(bench_graph
        ${CMAKE_CURRENT_LIST_DIR}/bench_graph.cpp
        ${PROJECT_SOURCE_DIR}/tests/recorder/capture/support/MCsTestToneSourceNode.cpp
        ${PROJECT_SOURCE_DIR}/tests/recorder/capture/support/MCsTestToneSourceNode.h)
    target_link_libraries(bench_graph PRIVATE purlwave_capture)
    target_include_directories(bench_graph PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
endif()
