# Builds (or finds in its cache) whisper.cpp's shared libraries with
# scripts/build-whisper.sh and places them beside the programs.
# Sets MCS_WHISPER_LIB_DIR and MCS_WHISPER_INCLUDE_DIR.
option(MCS_WHISPER_VULKAN "Also build whisper.cpp's Vulkan backend (falls back to CPU only where it does not build)" ON)
if(NOT MCS_WHISPER_LIB_DIR)
    set(_mcs_whisper_args "")
    if(MCS_WHISPER_VULKAN)
        list(APPEND _mcs_whisper_args --vulkan)
    endif()
    execute_process(
        COMMAND "${PROJECT_SOURCE_DIR}/scripts/build-whisper.sh" ${_mcs_whisper_args}
        OUTPUT_VARIABLE _mcs_whisper_out
        RESULT_VARIABLE _mcs_whisper_rc
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT _mcs_whisper_rc EQUAL 0)
        message(FATAL_ERROR "scripts/build-whisper.sh failed (${_mcs_whisper_rc}); run it by hand to see why")
    endif()
    string(REGEX REPLACE ".*\n" "" _mcs_whisper_lib "${_mcs_whisper_out}")
    set(MCS_WHISPER_LIB_DIR "${_mcs_whisper_lib}")
endif()
get_filename_component(MCS_WHISPER_INCLUDE_DIR "${MCS_WHISPER_LIB_DIR}/../include" ABSOLUTE)
if(NOT EXISTS "${MCS_WHISPER_INCLUDE_DIR}/whisper.h")
    message(FATAL_ERROR "whisper.h not found under ${MCS_WHISPER_INCLUDE_DIR}")
endif()
file(GLOB _mcs_whisper_libs "${MCS_WHISPER_LIB_DIR}/libwhisper.so*" "${MCS_WHISPER_LIB_DIR}/libggml*.so*")
file(MAKE_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
# A Vulkan backend left from an earlier configure would not match these libraries.
file(GLOB _mcs_whisper_old_vk "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/libggml-vulkan.so*")
if(_mcs_whisper_old_vk)
    file(REMOVE ${_mcs_whisper_old_vk})
endif()
file(COPY ${_mcs_whisper_libs} DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
if(EXISTS "${MCS_WHISPER_LIB_DIR}/libggml-vulkan.so")
    message(STATUS "whisper.cpp libraries (CPU and Vulkan) from ${MCS_WHISPER_LIB_DIR}")
elseif(MCS_WHISPER_VULKAN)
    message(WARNING "whisper.cpp's Vulkan backend could not be built on this machine (see the build-whisper "
                    "messages above); voice-to-text will run on the CPU. Libraries from ${MCS_WHISPER_LIB_DIR}")
else()
    message(STATUS "whisper.cpp libraries (CPU only) from ${MCS_WHISPER_LIB_DIR}")
endif()
