# The server-restart test runs on a sound server of its own. Each of its cases
# starts and stops that server several times (on PipeWire about ten seconds a
# time on a loaded machine), so the runs get time for it. QtTest's own
# watchdog ends a stuck run a minute before ctest's time-out would: a run
# ctest kills leaves no chance to stop the server it started, while one that
# ends itself is cleaned up after by with_private_server.sh.
set(_restart mainwindow_tst_server_restart)
mcs_private_server_test(${_restart})
mcs_test_names(_restart_names ${_restart})
set_tests_properties(${_restart_names} PROPERTIES TIMEOUT 900)
set_property(TEST ${_restart_names} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=840000")

# A server that starts while the start-up warning is open, a microphone that
# comes after the server's output, the recording-source dialog open through a
# restart, the hot key pressed as the server returns, device changes under the
# About box, the settings, a help box or the recording-source dialog, a server
# whose devices come back in steps, the hot key waiting for a returning
# server's microphone, a microphone plugged after a return, dialogs opened
# under a key held down since before them, and (in a process of its own) a
# server that hangs (stopped, not gone) and answers again, on an X server with
# a window manager, the keys sent through the X server's keyboard (on_xvfb.sh),
# once per server. with_private_server.sh gives the test its server's folder
# and stops whatever server is left there however the test ends.
foreach(server IN LISTS MCS_SOUND_SERVERS)
    set(_late mainwindow_tst_server_restart_late_xvfb_wm)
    if(NOT server STREQUAL "pulseaudio")
        set(_late ${_late}_${server})
    endif()
    _mcs_register_test(${_late}
        "${CMAKE_CURRENT_SOURCE_DIR}/with_private_server.sh;${PROJECT_SOURCE_DIR};${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:${_restart}>;lateServerDuringTheWarning;lateMicrophoneKeepsTheChoice;sourceDialogThroughRestart;hotKeyAsTheServerReturns;dialogsOpenUnderAHeldKey"
        private 900 "pulse;${server}" "MCS_SOUND_SERVER=${server}" "QTEST_FUNCTION_TIMEOUT=840000")

    # The devices of a return and the notes held under boxes, in a run of
    # their own so that each run stays well inside its time-out.
    set(_steps mainwindow_tst_server_restart_devices_xvfb_wm)
    if(NOT server STREQUAL "pulseaudio")
        set(_steps ${_steps}_${server})
    endif()
    _mcs_register_test(${_steps}
        "${CMAKE_CURRENT_SOURCE_DIR}/with_private_server.sh;${PROJECT_SOURCE_DIR};${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:${_restart}>;noNoteOverAnOpenDialog;devicesInStepsAfterAReturn;hotKeyWaitsForTheReturningMicrophone;microphonePluggedAfterTheReturnIsSwitchedTo"
        private 900 "pulse;${server}" "MCS_SOUND_SERVER=${server}" "QTEST_FUNCTION_TIMEOUT=840000")

    # Device notes after the chosen microphone went, and what a run that
    # started by itself shows while the user works in another program: one
    # quiet device note at a time, and a run's error box that waits for the
    # user before the program quits.
    set(_quiet mainwindow_tst_server_restart_quiet_xvfb_wm)
    if(NOT server STREQUAL "pulseaudio")
        set(_quiet ${_quiet}_${server})
    endif()
    _mcs_register_test(${_quiet}
        "${CMAKE_CURRENT_SOURCE_DIR}/with_private_server.sh;${PROJECT_SOURCE_DIR};${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:${_restart}>;notesGoOnWithTheMicrophoneUnplugged;oneQuietNoteAtATime;runErrorBoxWaitsForTheUser"
        private 900 "pulse;${server}" "MCS_SOUND_SERVER=${server}" "QTEST_FUNCTION_TIMEOUT=840000")

    # A server that hangs, in a window of a process of its own.
    set(_hang mainwindow_tst_server_hang_xvfb_wm)
    if(NOT server STREQUAL "pulseaudio")
        set(_hang ${_hang}_${server})
    endif()
    _mcs_register_test(${_hang}
        "${CMAKE_CURRENT_SOURCE_DIR}/with_private_server.sh;${PROJECT_SOURCE_DIR};${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:${_restart}>;hungServerKeepsTheWindowAnswering"
        private 600 "pulse;${server}" "MCS_SOUND_SERVER=${server}")
endforeach()
