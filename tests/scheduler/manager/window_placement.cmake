# The window placement test shows the manager's window through a probe program
# on displays of its own (Xvfb with a window manager).
add_executable(manager_window_placement_probe "${CMAKE_CURRENT_LIST_DIR}/programs/window_placement_probe.cpp")
target_link_libraries(manager_window_placement_probe PRIVATE tallowick_manager Qt6::Widgets)
add_dependencies(manager_tst_window_placement manager_window_placement_probe)
target_compile_definitions(manager_tst_window_placement PRIVATE
    WINDOW_PROBE="$<TARGET_FILE:manager_window_placement_probe>")
