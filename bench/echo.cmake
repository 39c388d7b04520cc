# bench_echo: echo suppression of the recorder's microphone canceller in a room
# made by the sound server, 10 runs, beside the server's own canceller.
add_executable(bench_echo ${CMAKE_CURRENT_LIST_DIR}/bench_echo.cpp)
target_link_libraries(bench_echo PRIVATE capture_test_support purlwave_capture)
target_compile_definitions(bench_echo PRIVATE MCS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
