# The voice-to-text window test writes the tiny speech model and waits for
# recognition, which competes for the CPU on a loaded machine.
target_link_libraries(mainwindow_tst_pulse_voice_to_text PRIVATE voice_test_support)
mcs_test_names(_voice_names mainwindow_tst_pulse_voice_to_text)
set_tests_properties(${_voice_names} PROPERTIES TIMEOUT 1200)
set_property(TEST ${_voice_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1200000")
mcs_heavy_test(${_voice_names})

# Recordings with voice-to-text through the session alone (no sound server):
# the tiny model decodes every chunk while the machine is loaded.
target_link_libraries(mainwindow_tst_voice_recording_session PRIVATE voice_test_support)
set_tests_properties(mainwindow_tst_voice_recording_session PROPERTIES TIMEOUT 1200)
set_property(TEST mainwindow_tst_voice_recording_session APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1200000")
