# The dialog-driven run plans its task through the manager's task dialog.
if(TARGET schedlink_tst_pulse_kestrine_dialog_run AND TARGET tallowick_manager)
    target_link_libraries(schedlink_tst_pulse_kestrine_dialog_run PRIVATE tallowick_manager Qt6::Widgets)
endif()
