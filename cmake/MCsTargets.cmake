# Shared helpers for the suite's targets.

# mcs_add_library(<target> [DIRS <sub-folders...>] [LIBS <libs...>])
# Builds the calling folder's sources (*.cpp, *.h, *.ui), or those of the
# sub-folders DIRS names, into one static library whose include root is the
# repository root, so headers are included as "recorder/app/MCsAppSettings.h".
function(mcs_add_library target)
    cmake_parse_arguments(L "" "" "LIBS;EXCLUDE;DIRS" ${ARGN})
    if(NOT L_DIRS)
        set(L_DIRS .)
    endif()
    set(_src)
    foreach(dir IN LISTS L_DIRS)
        file(GLOB _dir_src CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.ui")
        list(APPEND _src ${_dir_src})
    endforeach()
    foreach(ex IN LISTS L_EXCLUDE)
        list(REMOVE_ITEM _src "${CMAKE_CURRENT_SOURCE_DIR}/${ex}")
    endforeach()
    add_library(${target} STATIC ${_src})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${L_LIBS})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# mcs_add_test(<name> SOURCES <files...> LIBS <libs...> [PULSE] [LABELS <labels...>])
# One QtTest executable run by ctest. Each test gets its own HOME and XDG
# folders under the build tree so it never touches the real user's settings,
# data or sockets. PULSE tests run against a private sound server: once on
# PulseAudio (<name>) and once on PipeWire through pipewire-pulse
# (<name>_pipewire), since desktops run either; mcs_test_names() lists both.
function(mcs_add_test name)
    cmake_parse_arguments(T "PULSE" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE mcs_qt_test ${T_LIBS})
    target_precompile_headers(${name} REUSE_FROM mcs_test_pch)
    # Most tests' moc output is part of their own file: this one is then
    # empty, and loading the precompiled header would take longer than it.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${name} PRIVATE
        MCS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        MCS_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    if(NOT T_PULSE)
        _mcs_register_test(${name} ${name} "" "${T_TIMEOUT}" "${T_LABELS}" ${T_ENV})
        return()
    endif()
    foreach(server IN LISTS MCS_SOUND_SERVERS)
        if(server STREQUAL "pulseaudio")
            set(test_name ${name})
        else()
            set(test_name ${name}_${server})
        endif()
        _mcs_register_test(${test_name} ${name} "${server}" "${T_TIMEOUT}" "${T_LABELS}" ${T_ENV})
    endforeach()
endfunction()

# mcs_test_names(<out-var> <name>): the ctest names of test executable <name>,
# one per sound server for PULSE tests; set properties on all of them.
function(mcs_test_names out name)
    set(names ${name})
    foreach(server IN LISTS MCS_SOUND_SERVERS)
        if(NOT server STREQUAL "pulseaudio" AND TEST ${name}_${server})
            list(APPEND names ${name}_${server})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# mcs_private_server_test(<name>): test <name> starts, kills and starts again
# a sound server of its own (the fixture scripts on a private folder), so the
# shared fixtures stay up for the other audio tests. Like them it runs once per
# server (<name> on PulseAudio, <name>_<server> on the others), each run in a
# sound slot (mcs_sound_slot).
function(mcs_private_server_test name)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "MCS_SOUND_SERVER=pulseaudio")
    set_tests_properties(${name} PROPERTIES LABELS "pulse;pulseaudio" FIXTURES_REQUIRED pulseaudio)
    mcs_sound_slot(${name})
    foreach(server IN LISTS MCS_SOUND_SERVERS)
        if(NOT server STREQUAL "pulseaudio")
            _mcs_register_test(${name}_${server} ${name} private 300 "pulse;${server}" "MCS_SOUND_SERVER=${server}")
        endif()
    endforeach()
endfunction()

# mcs_sound_slot(<tests...>): each of these ctest entries takes one sound slot
# while it runs (the resource "sound" of the file scripts/test.sh hands ctest),
# so that at most as many audio tests run at once as there are slots, each on
# servers no other test uses meanwhile. Entries registered through
# _mcs_register_test with a server (or "private") already take one.
function(mcs_sound_slot)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS "sound:1")
endfunction()

# mcs_heavy_test(<tests...>): these ctest entries keep every core busy for a
# minute or more (speech recognition, the software Vulkan device): each takes
# one of the few "heavy" lanes of scripts/test.sh's resource file as well, so
# that on a small machine no two of them run at once and starve each other.
# Call it after the entries' sound slot is set.
function(mcs_heavy_test)
    foreach(t IN LISTS ARGN)
        get_test_property(${t} RESOURCE_GROUPS groups)
        if(groups)
            set_tests_properties(${t} PROPERTIES RESOURCE_GROUPS "${groups},heavy:1")
        else()
            set_tests_properties(${t} PROPERTIES RESOURCE_GROUPS "heavy:1")
        endif()
    endforeach()
endfunction()

# One ctest entry running executable <exe> (a target, or a command line as a
# list); <server> empty for tests that need no sound server, "private" for
# audio tests that start servers of their own, else the shared server (see
# tests/CMakeLists.txt) it runs against. Audio tests run through
# tests/sound_slot.sh, which hands them the server of the slot ctest gave them.
function(_mcs_register_test test_name exe server timeout labels)
    if(server)
        if(TARGET "${exe}")
            set(exe "$<TARGET_FILE:${exe}>")
        endif()
        add_test(NAME ${test_name} COMMAND
            "${PROJECT_SOURCE_DIR}/tests/sound_slot.sh" "${MCS_SOUND_FIXTURE_ROOT}" ${server} ${exe})
    else()
        add_test(NAME ${test_name} COMMAND ${exe})
    endif()
    set(home "${PROJECT_BINARY_DIR}/testenv/${test_name}")
    foreach(sub config data cache run)
        file(MAKE_DIRECTORY "${home}/${sub}")
    endforeach()
    file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(env
        "QT_QPA_PLATFORM=offscreen"
        "HOME=${home}"
        "XDG_CONFIG_HOME=${home}/config"
        "XDG_DATA_HOME=${home}/data"
        "XDG_CACHE_HOME=${home}/cache"
        "XDG_RUNTIME_DIR=${home}/run"
        "MCS_TEST_HOME=${home}"
        ${ARGN})
    set_tests_properties(${test_name} PROPERTIES TIMEOUT ${timeout} LABELS "${labels}")
    if(server)
        mcs_sound_slot(${test_name})
    endif()
    # ctest hands out the tests that need a fixture before all others, each
    # group longest first: a test on a server of its own is ranked with the
    # audio tests through the shared server's fixture, which it does not use,
    # or the longest of them would only start once every other audio test had.
    if(server STREQUAL "private")
        foreach(e IN LISTS ARGN)
            if(e MATCHES "^MCS_SOUND_SERVER=(.+)$")
                set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endif()
    if(server AND NOT server STREQUAL "private")
        list(APPEND env "MCS_SOUND_SERVER=${server}")
        set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED ${server})
        set_property(TEST ${test_name} APPEND PROPERTY LABELS pulse ${server})
    endif()
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# mcs_add_test_folder(LIBS <libs...>)
# The usual tests/<folder>/CMakeLists.txt: every tst_*.cpp becomes one test
# executable named <folder-prefix>_<file>; files named tst_pulse_*.cpp run
# against the PulseAudio fixture. Sources in support/ are shared by every test
# of the folder. Any *.cmake file in the folder is included afterwards, for
# helper programs or tests that need more than the defaults.
function(mcs_add_test_folder)
    cmake_parse_arguments(F "" "PREFIX" "LIBS" ${ARGN})
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    file(GLOB _support CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp"
        "${CMAKE_CURRENT_SOURCE_DIR}/support/*.h")
    # Shared support code is compiled once per folder, not once per test.
    set(_libs ${F_LIBS})
    set(_support_cpp ${_support})
    list(FILTER _support_cpp INCLUDE REGEX "\\.cpp$")
    if(_support_cpp)
        add_library(${F_PREFIX}_test_support STATIC ${_support})
        target_link_libraries(${F_PREFIX}_test_support PUBLIC mcs_qt_test ${F_LIBS})
        target_include_directories(${F_PREFIX}_test_support PUBLIC
            "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND _libs ${F_PREFIX}_test_support)
    endif()
    foreach(t IN LISTS _tests)
        get_filename_component(base "${t}" NAME_WE)
        set(name "${F_PREFIX}_${base}")
        if(base MATCHES "^tst_pulse_")
            mcs_add_test(${name} PULSE SOURCES "${t}" LIBS ${_libs})
        else()
            mcs_add_test(${name} SOURCES "${t}" LIBS ${_libs})
        endif()
    endforeach()
endfunction()
