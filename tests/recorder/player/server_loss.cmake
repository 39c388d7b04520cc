# The server-loss test kills and starts a sound server of its own (the
# fixture scripts on a private folder), so the shared fixtures stay up for the
# other audio tests. Like them it runs once per server, one server's tests at
# a time.
set(_loss player_tst_player_server_loss)
set_property(TEST ${_loss} APPEND PROPERTY ENVIRONMENT "MCS_SOUND_SERVER=pulseaudio")
set_tests_properties(${_loss} PROPERTIES RESOURCE_LOCK sound LABELS "pulse;pulseaudio")
foreach(server IN LISTS MCS_SOUND_SERVERS)
    if(NOT server STREQUAL "pulseaudio")
        _mcs_register_test(${_loss}_${server} ${_loss} "" 300 "pulse;${server}" "MCS_SOUND_SERVER=${server}")
        set_tests_properties(${_loss}_${server} PROPERTIES RESOURCE_LOCK sound)
    endif()
endforeach()
