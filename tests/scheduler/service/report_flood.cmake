# The task program that leaves a backlog of reports behind (see programs/report_flood.cpp).
add_executable(report_flood "${CMAKE_CURRENT_LIST_DIR}/programs/report_flood.cpp")
target_link_libraries(report_flood PRIVATE Qt6::Core)

add_dependencies(service_tst_kestrine_report_backlog report_flood)
target_compile_definitions(service_tst_kestrine_report_backlog PRIVATE REPORT_FLOOD="$<TARGET_FILE:report_flood>")
