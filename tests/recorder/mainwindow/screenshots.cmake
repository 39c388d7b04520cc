# The program behind scripts/screenshot-voice.sh.
add_executable(render_voice "${CMAKE_CURRENT_LIST_DIR}/programs/render_voice.cpp")
target_link_libraries(render_voice PRIVATE purlwave_mainwindow Qt6::Test)
set_target_properties(render_voice PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# The program behind scripts/screenshot-languages.sh (the recorder's half).
add_executable(render_languages "${CMAKE_CURRENT_LIST_DIR}/programs/render_languages.cpp")
target_link_libraries(render_languages PRIVATE purlwave_mainwindow Qt6::Test)
set_target_properties(render_languages PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# The program behind scripts/screenshot-docking.sh.
add_executable(render_docking "${CMAKE_CURRENT_LIST_DIR}/programs/render_docking.cpp")
target_link_libraries(render_docking PRIVATE purlwave_mainwindow Qt6::Test xcb)
set_target_properties(render_docking PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
