# The stand-in target program of the engine tests (see programs/engine_helper.cpp).
add_executable(engine_helper "${CMAKE_CURRENT_LIST_DIR}/programs/engine_helper.cpp")
target_link_libraries(engine_helper PRIVATE Qt6::Core)

# Engine tests find it by its path; they need it built first.
file(GLOB _engine_tests CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_LIST_DIR}/tst_engine_*.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/tst_nextrun.cpp")
foreach(t IN LISTS _engine_tests)
    get_filename_component(base "${t}" NAME_WE)
    add_dependencies(service_${base} engine_helper)
    target_compile_definitions(service_${base} PRIVATE
        ENGINE_HELPER="$<TARGET_FILE:engine_helper>")
endforeach()
