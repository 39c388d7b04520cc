# The scheduler query tests talk to the scripted pipe server of the client
# tests (tests/scheduler/client) running in its own process.
if(TARGET client_script_server)
    foreach(base tst_scheduler_query)
        if(TARGET schedlink_${base})
            target_sources(schedlink_${base} PRIVATE
                "${PROJECT_SOURCE_DIR}/tests/scheduler/client/support/ScriptServer.cpp")
            target_include_directories(schedlink_${base} PRIVATE "${PROJECT_SOURCE_DIR}/tests/scheduler/client")
            add_dependencies(schedlink_${base} client_script_server)
            target_compile_definitions(schedlink_${base} PRIVATE
                MCS_SCRIPT_SERVER="$<TARGET_FILE:client_script_server>")
        endif()
    endforeach()
endif()
