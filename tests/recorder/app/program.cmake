# The program test starts the built PurlwaveX as a child process.
add_dependencies(app_tst_purlwavex_program PurlwaveX)
target_compile_definitions(app_tst_purlwavex_program PRIVATE
    PURLWAVEX_PROGRAM="$<TARGET_FILE:PurlwaveX>")
# The hot-key test starts the built PurlwaveX on its own X server, once per
# sound server.
add_dependencies(app_tst_pulse_hotkey_program PurlwaveX)
target_compile_definitions(app_tst_pulse_hotkey_program PRIVATE PURLWAVEX_PROGRAM="$<TARGET_FILE:PurlwaveX>")
