# The real module in the panel host over long runs and failing files. Both
# programs install the module, which looks for the FS98MAIN window, and each
# writes a capture file of its own, read after every kill.
trim_sound_test(soak_tests soak_tests.cpp)
add_dependencies(soak_tests VELK_Trim_Sound trim_sound_wav)
gtest_discover_tests(soak_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/soak_tests.wav"
               RESOURCE_LOCK FS98MAIN)

# The other process that holds the sound file in the locked-file runs.
add_executable(fault_locker fault_locker.cpp)
target_link_options(fault_locker PRIVATE -static)

trim_sound_test(fault_tests fault_tests.cpp)
target_compile_definitions(fault_tests PRIVATE FAULT_LOCKER_EXE="$<TARGET_FILE:fault_locker>")
add_dependencies(fault_tests VELK_Trim_Sound trim_sound_wav fault_locker)
gtest_discover_tests(fault_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/fault_tests.wav"
               RESOURCE_LOCK FS98MAIN)

# A machine with no sound device, a program of its own: the default ALSA
# device cannot open for any of its tests.
trim_sound_test(fault_nodevice_tests fault_nodevice_tests.cpp)
add_dependencies(fault_nodevice_tests VELK_Trim_Sound trim_sound_wav)
gtest_discover_tests(fault_nodevice_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ALSA_CONFIG_PATH=${TRIM_ALSA_NODEVICE}"
               RESOURCE_LOCK FS98MAIN)
