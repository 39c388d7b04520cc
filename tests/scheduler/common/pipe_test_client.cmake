# The separate client process the pipe server tests talk to.
add_executable(common_pipe_test_client "${CMAKE_CURRENT_SOURCE_DIR}/programs/pipe_test_client.cpp")
target_link_libraries(common_pipe_test_client PRIVATE Qt6::Core Qt6::Network)
add_dependencies(common_tst_pipeserver common_pipe_test_client)
target_compile_definitions(common_tst_pipeserver PRIVATE
    MCS_PIPE_TEST_CLIENT="$<TARGET_FILE:common_pipe_test_client>")
