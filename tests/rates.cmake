# Sample rates through the real module in the panel host, each buffer left
# to play out; the module looks for the FS98MAIN window.
trim_sound_test(rate_tests rate_tests.cpp)
target_link_libraries(rate_tests PRIVATE panel_host psapi)
target_compile_definitions(rate_tests PRIVATE
    TRIM_MODULE_PATH="$<TARGET_FILE:VELK_Trim_Sound>"
    TRIM_EXAMPLE_WAV="${CMAKE_BINARY_DIR}/default_sound/VELK_Trim_Sound.wav")
add_dependencies(rate_tests VELK_Trim_Sound)
gtest_discover_tests(rate_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${CMAKE_BINARY_DIR}/alsa/rate_tests.wav"
               RESOURCE_LOCK FS98MAIN)
