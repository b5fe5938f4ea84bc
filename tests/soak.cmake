# The real module in the panel host over long runs and failing files. Both
# programs install the module, which looks for the FS98MAIN window, and each
# writes a capture file of its own, read after every kill.
set(soak_paths
    TRIM_MODULE_PATH="$<TARGET_FILE:VELK_Trim_Sound>"
    TRIM_EXAMPLE_WAV="${CMAKE_BINARY_DIR}/default_sound/VELK_Trim_Sound.wav")

trim_sound_test(soak_tests soak_tests.cpp)
target_link_libraries(soak_tests PRIVATE panel_host psapi winmm)
target_compile_definitions(soak_tests PRIVATE ${soak_paths})
add_dependencies(soak_tests VELK_Trim_Sound trim_sound_wav)
gtest_discover_tests(soak_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${CMAKE_BINARY_DIR}/alsa/soak_tests.wav"
               RESOURCE_LOCK FS98MAIN)

# The other process that holds the sound file in the locked-file runs.
add_executable(fault_locker fault_locker.cpp)
target_link_options(fault_locker PRIVATE -static)

trim_sound_test(fault_tests fault_tests.cpp)
target_link_libraries(fault_tests PRIVATE panel_host psapi winmm)
target_compile_definitions(fault_tests PRIVATE ${soak_paths} FAULT_LOCKER_EXE="$<TARGET_FILE:fault_locker>")
add_dependencies(fault_tests VELK_Trim_Sound trim_sound_wav fault_locker)
gtest_discover_tests(fault_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    TEST_FILTER -NoSoundDevice.*
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${CMAKE_BINARY_DIR}/alsa/fault_tests.wav"
               RESOURCE_LOCK FS98MAIN)
gtest_discover_tests(fault_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    TEST_FILTER NoSoundDevice.*
    PROPERTIES ENVIRONMENT "ALSA_CONFIG_PATH=${CMAKE_BINARY_DIR}/alsa/nodevice.conf"
               RESOURCE_LOCK FS98MAIN)
