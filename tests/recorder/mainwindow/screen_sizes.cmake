# The recorder's window is 660 pixels wide and about 750 high, more than the
# offscreen platform's own 800x600 screen has room for: the window's tests run
# on an offscreen screen of 1280x900, and the one about the screen's size
# (docking, the window's height) also on 1024x768.
file(GLOB _window_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
foreach(_file IN LISTS _window_tests)
    get_filename_component(_base "${_file}" NAME_WE)
    mcs_test_names(_names mainwindow_${_base})
    foreach(_name IN LISTS _names)
        set_property(TEST ${_name} APPEND PROPERTY ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/offscreen-1280x900.json")
    endforeach()
endforeach()
_mcs_register_test(mainwindow_tst_window_on_screen_1024x768 mainwindow_tst_window_on_screen "" 300 ""
    "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/offscreen-1024x768.json")
# Where the screen holds the window and one docked window beside it but not
# both side by side, the docked windows' real frames and stacking on an X
# server, with a window manager (openbox: title bars) and without; each run
# on a display of its own (on_xvfb.sh).
target_link_libraries(mainwindow_tst_window_on_screen PRIVATE xcb)
foreach(_size IN ITEMS 1280x900 1366x768)
    foreach(_manager IN ITEMS wm bare)
        # The command: the wrapper, its arguments, then the test and its one function.
        _mcs_register_test(mainwindow_tst_window_on_screen_xvfb_${_size}_${_manager}
            "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;${_size};${_manager};$<TARGET_FILE:mainwindow_tst_window_on_screen>;dockedFramesKeepTitleBarsAndButtons"
            "" 300 "")
    endforeach()
endforeach()
# The window manager's reports of the docked windows' places coming late and
# out of order, as on a busy machine.
_mcs_register_test(mainwindow_tst_window_on_screen_xvfb_late_reports_1280x900_wm
    "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:mainwindow_tst_window_on_screen>;dockedBesideAfterLateReports"
    "" 300 "")
# The laptop screen of 1366x768 offscreen: the window opening with the
# tallest notes, and a docked window the user moved.
_mcs_register_test(mainwindow_tst_window_on_screen_1366x768
    "mainwindow_tst_window_on_screen;opensWithinTheScreen;dockedWindowMovedByTheUserStaysWhenTheOtherCloses" "" 300 ""
    "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/offscreen-1366x768.json")
# On an X server at the screen heights that leave the window least room: it
# opens within the screen with the tallest notes, title bar included; and a
# docked window moved by the user (through the window manager where there is
# one) stays where it was put.
foreach(_size IN ITEMS 1024x768 1366x768)
    foreach(_manager IN ITEMS wm bare)
        _mcs_register_test(mainwindow_tst_window_on_screen_xvfb_opens_${_size}_${_manager}
            "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;${_size};${_manager};$<TARGET_FILE:mainwindow_tst_window_on_screen>;opensWithinTheScreen"
            "" 300 "")
    endforeach()
endforeach()
foreach(_manager IN ITEMS wm bare)
    _mcs_register_test(mainwindow_tst_window_on_screen_xvfb_user_moved_1366x768_${_manager}
        "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1366x768;${_manager};$<TARGET_FILE:mainwindow_tst_window_on_screen>;dockedWindowMovedByTheUserStaysWhenTheOtherCloses"
        "" 300 "")
endforeach()
# The size/duration note drawing text and the window staying on the screen
# through switches of the language at run time, on the screens that leave the
# note least room, under a window manager.
foreach(_size IN ITEMS 1280x720 1366x768 1024x768)
    _mcs_register_test(mainwindow_tst_window_on_screen_xvfb_note_${_size}_wm
        "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;${_size};wm;$<TARGET_FILE:mainwindow_tst_window_on_screen>;noteShowsTextInEveryLanguage"
        "" 300 "")
endforeach()
