# The manager's window tests run against the real Kestrine program on a private
# store; the command-line test runs the built Tallowick.
foreach(base tst_main_window tst_main_window_service tst_task_dialog)
    add_dependencies(manager_${base} Kestrine)
    target_include_directories(manager_${base} PRIVATE "${PROJECT_SOURCE_DIR}/tests/scheduler/service")
    target_compile_definitions(manager_${base} PRIVATE KESTRINE_PROGRAM="$<TARGET_FILE:Kestrine>")
endforeach()
# The window against a scripted service, for replies no real one gives on cue.
target_link_libraries(manager_tst_main_window_service PRIVATE client_test_support)
# A store table taken away beside the real service, from a connection of the test's own.
target_link_libraries(manager_tst_main_window_service PRIVATE Qt6::Sql)
add_dependencies(manager_tst_manager_entry Tallowick)
target_compile_definitions(manager_tst_manager_entry PRIVATE TALLOWICK_PROGRAM="$<TARGET_FILE:Tallowick>")
