# The window resized in the instant it opens, before the window manager has
# placed it, on an X server with a window manager at the screen heights that
# leave it least room.
foreach(_size IN ITEMS 1024x768 1366x768)
    _mcs_register_test(mainwindow_tst_window_on_screen_xvfb_resized_at_once_${_size}_wm
        "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;${_size};wm;$<TARGET_FILE:mainwindow_tst_window_on_screen>;resizedAsItOpensStaysOnTheScreen"
        "" 300 "")
endforeach()
