# A library that exports 30 of the 31 whisper entries the recorder binds
# (whisper_tokenize is missing), to check that such a library is refused.
add_library(mcs_whisper_missing_one SHARED "${CMAKE_CURRENT_SOURCE_DIR}/programs/whisper_missing_one.c")
set_target_properties(mcs_whisper_missing_one PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/stubs")
add_dependencies(voice_tst_whisper_binding mcs_whisper_missing_one)
target_compile_definitions(voice_tst_whisper_binding PRIVATE
    MCS_MISSING_ONE_LIB="$<TARGET_FILE:mcs_whisper_missing_one>")

# Writes the tiny test model to a path: for benchmarks and hand checks.
add_executable(mcs_tiny_whisper_model "${CMAKE_CURRENT_SOURCE_DIR}/programs/tiny_model_main.cpp")
target_link_libraries(mcs_tiny_whisper_model PRIVATE voice_test_support)

# Decoding competes for the CPU with every other test on a loaded machine.
set_tests_properties(voice_tst_voice_controller voice_tst_voice_pusher PROPERTIES TIMEOUT 1200)

# The GPU path runs on the software Vulkan device where there is no GPU, some
# 600 times slower than the CPU: one short chunk, and room on a loaded machine.
set_tests_properties(voice_tst_whisper_vulkan PROPERTIES TIMEOUT 900)
mcs_heavy_test(voice_tst_whisper_vulkan)
