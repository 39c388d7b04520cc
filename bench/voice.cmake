# bench_voice: real-time factor of the recorder's recognition path against
# whisper.cpp's own command-line program, built from the same source by
# scripts/build-whisper.sh --cli when the benchmark first runs.
add_executable(bench_voice "${CMAKE_CURRENT_LIST_DIR}/bench_voice.cpp")
target_link_libraries(bench_voice PRIVATE voice_test_support purlwave_voice Qt6::Core)
target_compile_definitions(bench_voice PRIVATE MCS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
