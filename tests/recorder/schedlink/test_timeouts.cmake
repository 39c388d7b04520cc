# A scheduled run ended by a signal, once per container: a few seconds of
# recording each, much more on a loaded machine.
mcs_test_names(_names schedlink_tst_pulse_kestrine_ended_run)
set_tests_properties(${_names} PROPERTIES TIMEOUT 900)
set_property(TEST ${_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=900000")
