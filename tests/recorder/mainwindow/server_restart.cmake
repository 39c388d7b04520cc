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
# _mcs_restart_entry(<name> <timeout> <cases...>): one entry per server running
# these cases of the server-restart test on an X server with openbox, named
# <name> on PulseAudio and <name>_<server> on the others. Entries are kept to
# a few minutes each, so that the sound slots share them out.
function(_mcs_restart_entry name timeout)
    # QtTest's watchdog ends a stuck case a minute before ctest would, so
    # that with_private_server.sh still stops the server it left.
    math(EXPR _watchdog_ms "(${timeout} - 60) * 1000")
    foreach(server IN LISTS MCS_SOUND_SERVERS)
        set(_name ${name})
        if(NOT server STREQUAL "pulseaudio")
            set(_name ${name}_${server})
        endif()
        _mcs_register_test(${_name}
            "${CMAKE_CURRENT_SOURCE_DIR}/with_private_server.sh;${PROJECT_SOURCE_DIR};${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:${_restart}>;${ARGN}"
            private ${timeout} "pulse;${server}" "MCS_SOUND_SERVER=${server}" "QTEST_FUNCTION_TIMEOUT=${_watchdog_ms}")
    endforeach()
endfunction()

_mcs_restart_entry(mainwindow_tst_server_restart_late_xvfb_wm 900
    lateServerDuringTheWarning lateMicrophoneKeepsTheChoice sourceDialogThroughRestart hotKeyAsTheServerReturns
    dialogsOpenUnderAHeldKey)
# The devices of a return and the notes held under boxes.
_mcs_restart_entry(mainwindow_tst_server_restart_devices_xvfb_wm 900
    noNoteOverAnOpenDialog microphonePluggedAfterTheReturnIsSwitchedTo)
_mcs_restart_entry(mainwindow_tst_server_restart_steps_xvfb_wm 900
    devicesInStepsAfterAReturn hotKeyWaitsForTheReturningMicrophone)
# Device notes after the chosen microphone went, and what a run that started
# by itself shows while the user works in another program: one quiet device
# note at a time, and a run's error box that waits for the user before the
# program quits.
_mcs_restart_entry(mainwindow_tst_server_restart_quiet_xvfb_wm 900
    notesGoOnWithTheMicrophoneUnplugged oneQuietNoteAtATime runErrorBoxWaitsForTheUser)
# A server that hangs, in a window of a process of its own.
_mcs_restart_entry(mainwindow_tst_server_hang_xvfb_wm 600 hungServerKeepsTheWindowAnswering)
