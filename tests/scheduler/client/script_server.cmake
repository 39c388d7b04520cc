# A scheduler pipe server in its own process that answers as a script says
# (see helpers/script_server.cpp); the client tests here and the recorder's
# scheduling-link tests talk to it.
add_executable(client_script_server "${CMAKE_CURRENT_LIST_DIR}/helpers/script_server.cpp")
target_link_libraries(client_script_server PRIVATE kestrine_common Qt6::Core Qt6::Network)

file(GLOB _client_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp")
foreach(t IN LISTS _client_tests)
    get_filename_component(base "${t}" NAME_WE)
    if(TARGET client_${base})
        add_dependencies(client_${base} client_script_server)
        target_compile_definitions(client_${base} PRIVATE
            MCS_SCRIPT_SERVER="$<TARGET_FILE:client_script_server>")
    endif()
endforeach()
