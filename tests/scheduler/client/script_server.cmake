# A scheduler pipe server in its own process that answers as a script says
# (see programs/script_server.cpp); the client tests here and the recorder's
# scheduling-link tests talk to it through support/ScriptServer.
add_executable(client_script_server "${CMAKE_CURRENT_LIST_DIR}/programs/script_server.cpp")
target_link_libraries(client_script_server PRIVATE kestrine_common Qt6::Core Qt6::Network)

# Whatever links the folder's support library (ScriptServer) finds the server
# program through MCS_SCRIPT_SERVER and has it built first.
add_dependencies(client_test_support client_script_server)
target_compile_definitions(client_test_support PUBLIC MCS_SCRIPT_SERVER="$<TARGET_FILE:client_script_server>")
