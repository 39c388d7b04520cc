# The window tests that depend on the screen's size run again on the screens
# users have (offscreen screens of 1280x900 and 1024x768); the plain runs use
# the offscreen platform's own 800x600.
foreach(_test tst_window_on_screen)
    foreach(_size 1280x900 1024x768)
        _mcs_register_test(mainwindow_${_test}_${_size} mainwindow_${_test} "" 300 ""
            "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/offscreen-${_size}.json")
    endforeach()
endforeach()
