# The built module driven by the panel host: its records and routines as the
# host sees them, and the road from a trim movement to the sound in the
# capture. Every test installs the module, which looks for the simulator's
# window by class across the whole desktop: they take the FS98MAIN lock,
# which also keeps the tests of one program off each other's capture file.
trim_sound_test(gauge_routine_tests gauge_routine_tests.cpp)
target_link_libraries(gauge_routine_tests PRIVATE panel_host)
add_dependencies(gauge_routine_tests VELK_Trim_Sound)
gtest_discover_tests(gauge_routine_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/gauge_routine_tests.wav"
               RESOURCE_LOCK FS98MAIN)

trim_sound_test(gauge_road_tests gauge_road_tests.cpp)
target_link_libraries(gauge_road_tests PRIVATE panel_host winmm)
add_dependencies(gauge_road_tests VELK_Trim_Sound)
gtest_discover_tests(gauge_road_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/gauge_road_tests.wav"
               RESOURCE_LOCK FS98MAIN)

# A machine with no sound device: the default ALSA device cannot open.
trim_sound_test(gauge_road_nodevice_tests gauge_road_tests.cpp)
target_compile_definitions(gauge_road_nodevice_tests PRIVATE GAUGE_ROAD_NO_DEVICE)
target_link_libraries(gauge_road_nodevice_tests PRIVATE panel_host winmm)
add_dependencies(gauge_road_nodevice_tests VELK_Trim_Sound)
# Its tests carry the same names, so they take a prefix: CTest would give
# both programs' tests the properties of the last ones named.
gtest_discover_tests(gauge_road_nodevice_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX "NoDevice."
    PROPERTIES ENVIRONMENT "ALSA_CONFIG_PATH=${TRIM_ALSA_NODEVICE}"
               RESOURCE_LOCK FS98MAIN)
