# Renders the manager and its dialogs to PNG files (scripts/screenshot-manager.sh).
add_executable(manager_screenshots "${CMAKE_CURRENT_LIST_DIR}/programs/manager_screenshots.cpp")
target_link_libraries(manager_screenshots PRIVATE tallowick_manager Qt6::Widgets)
