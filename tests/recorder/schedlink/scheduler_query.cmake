# The scheduler query tests talk to the scripted pipe server of the client
# tests (tests/scheduler/client) running in its own process.
target_link_libraries(schedlink_tst_scheduler_query PRIVATE client_test_support)
