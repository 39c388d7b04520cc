# Kestrine pipe latency: task.list with 100 and 1,000 tasks and where it goes,
# daemon.ping round trips, start-up with 1,000 tasks, fire lateness, serving many
# clients, the group listings of 10,000 groups, and run ends beside clients that
# write without reading (memory, pings), and another client's pings while a run's
# end waits for a backlog of reports its program left, and the waits of many
# reading clients beside such a backlog.
add_executable(bench_service "${CMAKE_CURRENT_LIST_DIR}/bench_service.cpp")
target_link_libraries(bench_service PRIVATE kestrine_service kestrine_common Qt6::Core Qt6::Network Qt6::Sql)
target_compile_definitions(bench_service PRIVATE KESTRINE_PROGRAM="$<TARGET_FILE:Kestrine>")
add_dependencies(bench_service Kestrine)
# The program that leaves the backlog of reports (a test program).
add_dependencies(bench_service report_flood)
target_compile_definitions(bench_service PRIVATE REPORT_FLOOD="$<TARGET_FILE:report_flood>")
