# The keys across the recorder's windows. Besides its offscreen runs, the
# round a user repeats (start, pause, stop, the player, start again, with
# voice-to-text on and off) runs on an X server of its own with a window
# manager (on_xvfb.sh), the keys sent through the server's keyboard by
# xdotool, against one private sound server (the keys do not depend on which).
target_link_libraries(mainwindow_tst_pulse_window_keys PRIVATE voice_test_support)
mcs_test_names(_keys_names mainwindow_tst_pulse_window_keys)
set_tests_properties(${_keys_names} PROPERTIES TIMEOUT 900)
list(GET MCS_SOUND_SERVERS 0 _keys_server)
_mcs_register_test(mainwindow_tst_pulse_window_keys_xvfb_wm
    "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:mainwindow_tst_pulse_window_keys>;keysThroughTheXServer"
    "${_keys_server}" 1200 "" "QTEST_FUNCTION_TIMEOUT=1200000")
