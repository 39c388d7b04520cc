# The reporting task program of the run-report tests (see programs/report_sender.cpp).
add_executable(report_sender "${CMAKE_CURRENT_LIST_DIR}/programs/report_sender.cpp")
target_link_libraries(report_sender PRIVATE Qt6::Core Qt6::Network)

add_dependencies(service_tst_kestrine_run_reports report_sender)
target_compile_definitions(service_tst_kestrine_run_reports PRIVATE REPORT_SENDER="$<TARGET_FILE:report_sender>")
# The run-end tests beside crowds of other clients use the same program.
foreach(t IN ITEMS service_tst_kestrine_run_end_bounds service_tst_kestrine_report_turns)
    add_dependencies(${t} report_sender)
    target_compile_definitions(${t} PRIVATE REPORT_SENDER="$<TARGET_FILE:report_sender>")
    target_sources(${t} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/support/FloodClients.h")
endforeach()
# The late-report tests' program that reports from its SIGTERM handler.
add_dependencies(service_tst_kestrine_late_reports report_sender)
target_compile_definitions(service_tst_kestrine_late_reports PRIVATE REPORT_SENDER="$<TARGET_FILE:report_sender>")
