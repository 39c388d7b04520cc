# A scheduled run kept out of sight with voice-to-text on: the real Kestrine
# starts the real PurlwaveX (a copy, tests/support/ProgramCopy.h) while a
# window of the test holds the keyboard. The window part runs offscreen with
# the other sound tests; the run itself on an X server of its own with a
# window manager (on_xvfb.sh), once per sound server.
set(_unseen mainwindow_tst_pulse_unseen_run)
target_link_libraries(${_unseen} PRIVATE voice_test_support Qt6::Network)
add_dependencies(${_unseen} Kestrine PurlwaveX)
target_include_directories(${_unseen} PRIVATE "${PROJECT_SOURCE_DIR}/tests/scheduler/service")
target_compile_definitions(${_unseen} PRIVATE
    KESTRINE_PROGRAM="$<TARGET_FILE:Kestrine>"
    PURLWAVEX_PROGRAM="$<TARGET_FILE:PurlwaveX>")
mcs_test_names(_unseen_names ${_unseen})
set_tests_properties(${_unseen_names} PROPERTIES TIMEOUT 900)
foreach(server IN LISTS MCS_SOUND_SERVERS)
    set(_name ${_unseen}_xvfb_wm)
    if(NOT server STREQUAL "pulseaudio")
        set(_name ${_name}_${server})
    endif()
    _mcs_register_test(${_name}
        "${CMAKE_CURRENT_SOURCE_DIR}/on_xvfb.sh;1280x900;wm;$<TARGET_FILE:${_unseen}>;panelWaitsForTheWindow;playerAfterTheRun;scheduledRunLeavesTheUsersWindowActive"
        "${server}" 1200 "" "QTEST_FUNCTION_TIMEOUT=1200000")
    mcs_heavy_test(${_name})
endforeach()
