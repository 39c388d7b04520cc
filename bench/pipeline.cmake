# bench_pipeline: 10 min of 48 kHz stereo PCM through the pipeline manager into
# MP3 192k and FLAC, against the ffmpeg command line on the same PCM.
add_executable(bench_pipeline "${CMAKE_CURRENT_LIST_DIR}/bench_pipeline.cpp")
target_link_libraries(bench_pipeline PRIVATE purlwave_pipeline purlwave_capture Qt6::Core)
