# A scheduler pipe server in its own process that answers as a script says
# (see helpers/script_server.cpp); the client tests here and the recorder's
# scheduling-link tests talk to it through support/ScriptServer.
add_executable(client_script_server "${CMAKE_CURRENT_LIST_DIR}/helpers/script_server.cpp")
target_link_libraries(client_script_server PRIVATE kestrine_common Qt6::Core Qt6::Network)
set(MCS_CLIENT_SCRIPT_SERVER_DEF MCS_SCRIPT_SERVER="$<TARGET_FILE:client_script_server>")

# The support code may be built once for the folder or into each test.
if(TARGET client_test_support)
    add_dependencies(client_test_support client_script_server)
    target_compile_definitions(client_test_support PUBLIC ${MCS_CLIENT_SCRIPT_SERVER_DEF})
endif()
file(GLOB _client_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp")
foreach(t IN LISTS _client_tests)
    get_filename_component(base "${t}" NAME_WE)
    if(TARGET client_${base})
        add_dependencies(client_${base} client_script_server)
        if(NOT TARGET client_test_support)
            target_compile_definitions(client_${base} PRIVATE ${MCS_CLIENT_SCRIPT_SERVER_DEF})
        endif()
    endif()
endforeach()
