# The server-loss test runs on a sound server of its own.
set(_loss player_tst_player_server_loss)
mcs_private_server_test(${_loss})
