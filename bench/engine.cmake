# bench_engine: how late a task's timer fires (a task due in about 2 s).
add_executable(bench_engine "${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp")
target_link_libraries(bench_engine PRIVATE kestrine_service kestrine_common Qt6::Core Qt6::Sql)
