# Sample rates through the real module in the panel host, each buffer left
# to play out; the module looks for the FS98MAIN window.
trim_sound_test(rate_tests rate_tests.cpp)
add_dependencies(rate_tests VELK_Trim_Sound)
gtest_discover_tests(rate_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/rate_tests.wav"
               RESOURCE_LOCK FS98MAIN)
