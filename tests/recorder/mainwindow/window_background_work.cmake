# The background-work test plays a scheduler service that never answers with
# the scripted pipe server of the client tests (tests/scheduler/client).
target_link_libraries(mainwindow_tst_window_background_work PRIVATE client_test_support)
