# The windows that open beside and over the main window on the short screens
# users have, on an X server with a window manager (on_xvfb.sh), in every
# interface language: one program per screen size, against one sound server
# (a recording's end is part of it; the windows do not depend on which).
target_link_libraries(mainwindow_tst_short_screens PRIVATE xcb)
list(GET MCS_SOUND_SERVERS 0 _short_server)
foreach(_size IN ITEMS 1280x720 1024x768)
    _mcs_register_test(mainwindow_tst_short_screens_xvfb_${_size}_wm
        "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;${_size};wm;$<TARGET_FILE:mainwindow_tst_short_screens>"
        "${_short_server}" 600 "")
endforeach()
