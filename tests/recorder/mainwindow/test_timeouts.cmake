# The window test sits out a stuck stage's bounded stop on purpose; on a loaded
# two-core CI machine running tests in parallel that takes several times as long.
mcs_test_names(_names mainwindow_tst_pulse_main_window)
set_tests_properties(${_names} PROPERTIES TIMEOUT 900)
set_property(TEST ${_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=900000")

# The counter test holds the recording to a reference capture of the same
# sound, sample for sample. On PipeWire a busy machine breaks the server's
# streams independently of each other (a plain capture of the monitor too), so
# beside other tests' processes the recording's breaks outran its reference's
# allowance; alone, what it measures is the recorder.
mcs_test_names(_names mainwindow_tst_pulse_window_counter)
set_tests_properties(${_names} PROPERTIES RUN_SERIAL TRUE)
