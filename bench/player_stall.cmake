# bench_player_stall: the player's sound at the speaker while its window's
# thread is blocked, and how often the player's threads wake while it plays,
# on the sound server PULSE_SERVER names.
add_executable(bench_player_stall ${CMAKE_CURRENT_LIST_DIR}/bench_player_stall.cpp)
target_link_libraries(bench_player_stall PRIVATE player_test_support purlwave_player Qt6::Widgets)
target_include_directories(bench_player_stall PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests"
                                                      "${PROJECT_SOURCE_DIR}/tests/recorder/player")
