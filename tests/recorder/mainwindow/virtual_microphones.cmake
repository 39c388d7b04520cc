# The virtual-microphone test takes the fixture's microphone away and kills
# its server, so it runs on a sound server of its own (the fixture scripts on
# a private folder), as the server-restart test does; once per server, one
# server's tests at a time.
set(_virtual mainwindow_tst_virtual_microphones)
set_property(TEST ${_virtual} APPEND PROPERTY ENVIRONMENT "MCS_SOUND_SERVER=pulseaudio")
set_tests_properties(${_virtual} PROPERTIES RESOURCE_LOCK sound LABELS "pulse;pulseaudio")
foreach(server IN LISTS MCS_SOUND_SERVERS)
    if(NOT server STREQUAL "pulseaudio")
        _mcs_register_test(${_virtual}_${server} ${_virtual} "" 300 "pulse;${server}" "MCS_SOUND_SERVER=${server}")
        set_tests_properties(${_virtual}_${server} PROPERTIES RESOURCE_LOCK sound)
    endif()
endforeach()
