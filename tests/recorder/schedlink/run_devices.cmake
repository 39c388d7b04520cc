# A scheduled run's devices at its start: the real Kestrine starts the real
# PurlwaveX while the test takes the microphone away or kills the sound
# server, so the test runs on a server of its own, once per server. Each case
# is a run of half a minute or more (one waits beyond the recorder's bound).
set(_run_devices schedlink_tst_kestrine_run_devices)
mcs_private_server_test(${_run_devices})
mcs_test_names(_run_devices_names ${_run_devices})
set_tests_properties(${_run_devices_names} PROPERTIES TIMEOUT 900)
set_property(TEST ${_run_devices_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=840000")
