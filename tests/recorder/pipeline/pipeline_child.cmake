# The recorder child that tst_killed_recording kills with SIGKILL.
add_executable(pipeline_record_child
    "${CMAKE_CURRENT_SOURCE_DIR}/programs/pipeline_record_child.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/support/PipelineSession.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/support/PipelineTestSupport.cpp")
target_link_libraries(pipeline_record_child PRIVATE purlwave_pipeline purlwave_capture)
target_include_directories(pipeline_record_child PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
add_dependencies(pipeline_tst_killed_recording pipeline_record_child)
target_compile_definitions(pipeline_tst_killed_recording PRIVATE
    PIPELINE_CHILD_PATH="$<TARGET_FILE:pipeline_record_child>")
