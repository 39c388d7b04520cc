# The program behind scripts/screenshot-dialogs.sh.
add_executable(render_dialogs "${CMAKE_CURRENT_LIST_DIR}/programs/render_dialogs.cpp")
target_link_libraries(render_dialogs PRIVATE purlwave_dialogs Qt6::Test)
set_target_properties(render_dialogs PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
