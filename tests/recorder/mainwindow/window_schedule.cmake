# The window's schedule status and manager launch run against the real
# Kestrine program, with a stand-in for the manager built here.
add_executable(mainwindow_manager_standin "${CMAKE_CURRENT_LIST_DIR}/programs/manager_standin.cpp")
target_link_libraries(mainwindow_manager_standin PRIVATE Qt6::Core)
add_dependencies(mainwindow_tst_pulse_window_schedule mainwindow_manager_standin Kestrine)
target_include_directories(mainwindow_tst_pulse_window_schedule PRIVATE "${PROJECT_SOURCE_DIR}/tests/scheduler/service")
target_link_libraries(mainwindow_tst_pulse_window_schedule PRIVATE Qt6::Network)
target_compile_definitions(mainwindow_tst_pulse_window_schedule PRIVATE
    MANAGER_STANDIN="$<TARGET_FILE:mainwindow_manager_standin>"
    KESTRINE_PROGRAM="$<TARGET_FILE:Kestrine>")
