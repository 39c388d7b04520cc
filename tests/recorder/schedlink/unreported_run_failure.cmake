# The recorder's exit code after a failed run whose report the service did
# not take: the real PurlwaveX against the scripted pipe server of the client
# tests (tests/scheduler/client) standing in for the service.
add_dependencies(schedlink_tst_unreported_run_failure PurlwaveX)
target_link_libraries(schedlink_tst_unreported_run_failure PRIVATE client_test_support)
target_compile_definitions(schedlink_tst_unreported_run_failure PRIVATE
    PURLWAVEX_PROGRAM="$<TARGET_FILE:PurlwaveX>")
