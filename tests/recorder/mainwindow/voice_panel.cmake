# The window's voice-to-text parts load the tiny test speech model.
target_link_libraries(mainwindow_tst_pulse_voice_panel PRIVATE voice_test_support)
set_tests_properties(mainwindow_tst_pulse_voice_panel PROPERTIES TIMEOUT 900)
