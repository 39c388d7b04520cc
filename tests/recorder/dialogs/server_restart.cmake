# The source dialog's server-restart test runs on a sound server of its own.
set(_restart dialogs_tst_source_dialog_server_restart)
mcs_private_server_test(${_restart})
