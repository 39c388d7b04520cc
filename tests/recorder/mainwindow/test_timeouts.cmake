# The window test sits out a stuck stage's bounded stop on purpose; on a loaded
# two-core CI machine running tests in parallel that takes several times as long.
mcs_test_names(_names mainwindow_tst_pulse_main_window)
set_tests_properties(${_names} PROPERTIES TIMEOUT 900)
set_property(TEST ${_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=900000")

