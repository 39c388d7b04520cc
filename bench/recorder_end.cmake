# bench_recorder_end: the recorder's window recorded, stopped and closed once
# (scripts/exit-soak.sh runs it in a loop).
add_executable(bench_recorder_end ${CMAKE_CURRENT_LIST_DIR}/bench_recorder_end.cpp)
target_link_libraries(bench_recorder_end PRIVATE purlwave_mainwindow Qt6::Widgets)
target_include_directories(bench_recorder_end PRIVATE "${PROJECT_SOURCE_DIR}")

# bench_audio_exit: Qt's sound-server connection ended by the global
# destructors or by MCsAudioProcessExit (scripts/exit-soak.sh engine).
add_executable(bench_audio_exit ${PROJECT_SOURCE_DIR}/bench/bench_audio_exit.cpp)
target_link_libraries(bench_audio_exit PRIVATE mcs_platform Qt6::Core Qt6::Multimedia)
target_include_directories(bench_audio_exit PRIVATE "${PROJECT_SOURCE_DIR}")
