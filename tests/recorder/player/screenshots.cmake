# The program behind scripts/screenshot-player.sh.
add_executable(render_player "${CMAKE_CURRENT_LIST_DIR}/programs/render_player.cpp")
target_link_libraries(render_player PRIVATE purlwave_player Qt6::Test)
target_include_directories(render_player PRIVATE "${PROJECT_SOURCE_DIR}")
set_target_properties(render_player PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
