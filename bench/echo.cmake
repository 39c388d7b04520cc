# bench_echo: echo suppression of the recorder's microphone canceller in a room
# made by the sound server, 10 runs, beside the server's own canceller.
if(TARGET purlwave_capture)
    add_executable(bench_echo
        ${CMAKE_CURRENT_LIST_DIR}/bench_echo.cpp
        ${PROJECT_SOURCE_DIR}/tests/recorder/capture/support/PulseTestAudio.cpp
        ${PROJECT_SOURCE_DIR}/tests/recorder/capture/support/PulseTestAudio.h
        ${PROJECT_SOURCE_DIR}/tests/recorder/capture/support/PulseEchoRoom.cpp
        ${PROJECT_SOURCE_DIR}/tests/recorder/capture/support/PulseEchoRoom.h)
    target_link_libraries(bench_echo PRIVATE purlwave_capture)
    target_include_directories(bench_echo PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests"
                                                  "${PROJECT_SOURCE_DIR}/tests/recorder/capture/support")
    target_compile_definitions(bench_echo PRIVATE MCS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
