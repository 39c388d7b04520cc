# bench_sources: CPU cost of the capture path (loopback + microphone with echo
# cancellation, mixed) per second of audio, on a private sound server.
add_executable(bench_sources ${CMAKE_CURRENT_LIST_DIR}/bench_sources.cpp)
target_link_libraries(bench_sources PRIVATE capture_test_support purlwave_capture)
target_compile_definitions(bench_sources PRIVATE MCS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# Plays the device-like microphone's sound as its own process, so that its
# work is not counted as the recorder's.
add_executable(bench_pipe_feeder ${CMAKE_CURRENT_LIST_DIR}/bench_pipe_feeder.cpp)
add_dependencies(bench_sources bench_pipe_feeder)
