# These tests encode minutes of audio into every format, or sit out stop's
# bounded waits on purpose; on a loaded two-core CI machine running tests in
# parallel they take several times as long as on a desktop.
foreach(t pipeline_tst_recording_formats pipeline_tst_recording_session
          pipeline_tst_killed_recording pipeline_tst_hung_stage
          pipeline_tst_pulse_gapless_recording)
    mcs_test_names(_names ${t})
    set_tests_properties(${_names} PROPERTIES TIMEOUT 900)
    set_property(TEST ${_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=900000")
endforeach()
