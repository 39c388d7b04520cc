# Black-box tests of the Kestrine program: they start the real program and
# speak to it over its socket.
file(GLOB _kestrine_tests CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_LIST_DIR}/tst_kestrine_*.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/tst_service_*.cpp")
foreach(t IN LISTS _kestrine_tests)
    get_filename_component(base "${t}" NAME_WE)
    add_dependencies(service_${base} Kestrine engine_helper)
    target_sources(service_${base} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/support/KestrineProcess.h")
    target_link_libraries(service_${base} PRIVATE Qt6::Network mcs_platform_system)
    target_compile_definitions(service_${base} PRIVATE KESTRINE_PROGRAM="$<TARGET_FILE:Kestrine>"
                                                        ENGINE_HELPER="$<TARGET_FILE:engine_helper>")
endforeach()

# The queue tests wait for whole queues of runs, each wait bounded on the
# wall clock; a failure must still be reported, not cut off by the limit.
set_tests_properties(service_tst_kestrine_queue PROPERTIES TIMEOUT 600)
# Backlogs of thousands of requests, each wait bounded on the wall clock.
set_tests_properties(service_tst_kestrine_report_backlog service_tst_kestrine_left_work PROPERTIES TIMEOUT 600)
