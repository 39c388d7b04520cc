# bench_loopback_start: how long the PC-sound stream takes from start to its
# first block, on the sound server PULSE_SERVER names.
add_executable(bench_loopback_start ${CMAKE_CURRENT_LIST_DIR}/bench_loopback_start.cpp)
target_link_libraries(bench_loopback_start PRIVATE mcs_platform Qt6::Core)
target_include_directories(bench_loopback_start PRIVATE "${PROJECT_SOURCE_DIR}")
