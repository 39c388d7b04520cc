# Tests of the scheduling link against the real Kestrine program, with a
# stand-in recorder (programs/run_reporter.cpp) or the real PurlwaveX that the
# service starts.
add_executable(schedlink_run_reporter "${CMAKE_CURRENT_LIST_DIR}/programs/run_reporter.cpp")
target_link_libraries(schedlink_run_reporter PRIVATE purlwave_schedlink Qt6::Core)
file(GLOB _link_tests CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_LIST_DIR}/tst_kestrine_*.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/tst_pulse_kestrine_*.cpp")
foreach(t IN LISTS _link_tests)
    get_filename_component(base "${t}" NAME_WE)
    add_dependencies(schedlink_${base} Kestrine PurlwaveX schedlink_run_reporter)
    target_include_directories(schedlink_${base} PRIVATE "${PROJECT_SOURCE_DIR}/tests/scheduler/service")
    target_link_libraries(schedlink_${base} PRIVATE Qt6::Network)
    # Each test points its tasks at its own copy of PurlwaveX
    # (tests/support/ProgramCopy.h): the service ends earlier instances of a
    # task's target, and must touch no process outside the test.
    target_compile_definitions(schedlink_${base} PRIVATE
        KESTRINE_PROGRAM="$<TARGET_FILE:Kestrine>"
        PURLWAVEX_PROGRAM="$<TARGET_FILE:PurlwaveX>"
        RUN_REPORTER="$<TARGET_FILE:schedlink_run_reporter>")
endforeach()
