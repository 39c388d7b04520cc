# The dialog-driven run plans its task through the manager's task dialog.
target_link_libraries(schedlink_tst_pulse_kestrine_dialog_run PRIVATE tallowick_manager Qt6::Widgets)
