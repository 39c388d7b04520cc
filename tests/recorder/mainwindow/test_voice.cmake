# The voice-to-text window test writes the tiny speech model and waits for
# recognition, which competes for the CPU on a loaded machine.
target_link_libraries(mainwindow_tst_pulse_voice_to_text PRIVATE voice_test_support)
mcs_test_names(_voice_names mainwindow_tst_pulse_voice_to_text)
set_tests_properties(${_voice_names} PROPERTIES TIMEOUT 1200)
set_property(TEST ${_voice_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1200000")
