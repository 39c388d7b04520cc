# The source dialog's server-restart test starts, kills and starts again a
# sound server of its own (the fixture scripts on a private folder), so the
# shared fixtures stay up for the other audio tests. Like them it runs once
# per server, one server's tests at a time.
set(_restart dialogs_tst_source_dialog_server_restart)
set_property(TEST ${_restart} APPEND PROPERTY ENVIRONMENT "MCS_SOUND_SERVER=pulseaudio")
set_tests_properties(${_restart} PROPERTIES RESOURCE_LOCK sound LABELS "pulse;pulseaudio")
foreach(server IN LISTS MCS_SOUND_SERVERS)
    if(NOT server STREQUAL "pulseaudio")
        _mcs_register_test(${_restart}_${server} ${_restart} "" 300 "pulse;${server}" "MCS_SOUND_SERVER=${server}")
        set_tests_properties(${_restart}_${server} PROPERTIES RESOURCE_LOCK sound)
    endif()
endforeach()
