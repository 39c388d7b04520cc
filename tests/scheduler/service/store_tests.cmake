# Task store tests: the fixture databases they open and the helper program
# they run as a child process.

# Fixture databases are made from their SQL text at build time, so only the
# text is kept in the repository.
find_program(MCS_SQLITE3 sqlite3 REQUIRED)
set(_store_fixture_dir "${CMAKE_CURRENT_BINARY_DIR}/store_fixtures")
file(GLOB _store_sql CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/fixtures/store_*.sql")
set(_store_dbs)
foreach(sql IN LISTS _store_sql)
    get_filename_component(name "${sql}" NAME_WE)
    set(db "${_store_fixture_dir}/${name}.db")
    add_custom_command(OUTPUT "${db}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_store_fixture_dir}"
        COMMAND ${CMAKE_COMMAND} -E rm -f "${db}"
        COMMAND "${MCS_SQLITE3}" -bail "${db}" ".read '${sql}'"
        DEPENDS "${sql}"
        COMMENT "Task store fixture ${name}.db"
        VERBATIM)
    list(APPEND _store_dbs "${db}")
endforeach()
add_custom_target(store_fixture_dbs DEPENDS ${_store_dbs})

# A process that opens a store and writes to it until it is killed, or that
# only opens one (run under a file-size limit to make writes fail).
add_executable(store_helper "${CMAKE_CURRENT_LIST_DIR}/programs/store_helper.cpp")
target_link_libraries(store_helper PRIVATE kestrine_service kestrine_common Qt6::Sql)

file(GLOB _store_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/tst_store_*.cpp")
foreach(t IN LISTS _store_tests)
    get_filename_component(base "${t}" NAME_WE)
    add_dependencies(service_${base} store_fixture_dbs store_helper)
    target_sources(service_${base} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/support/StoreTestSupport.h")
    target_compile_definitions(service_${base} PRIVATE
        STORE_FIXTURE_DIR="${_store_fixture_dir}"
        STORE_HELPER="$<TARGET_FILE:store_helper>")
endforeach()

# The Kestrine program is also started on stores of earlier versions.
add_dependencies(service_tst_kestrine_store_start store_fixture_dbs)
target_compile_definitions(service_tst_kestrine_store_start PRIVATE STORE_FIXTURE_DIR="${_store_fixture_dir}")
