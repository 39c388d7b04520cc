# The virtual-microphone test takes the fixture's microphone away and kills
# its server, so it runs on a sound server of its own, as the server-restart
# test does.
set(_virtual mainwindow_tst_virtual_microphones)
mcs_private_server_test(${_virtual})
