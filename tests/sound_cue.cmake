# The sound cue on Wine's DirectSound and against a recording test double.
trim_sound_test(sound_cue_tests sound_cue_tests.cpp)
target_link_libraries(sound_cue_tests PRIVATE trim_sound)
gtest_discover_tests(sound_cue_tests)

# The test that makes an FS98MAIN window is a program of its own, which takes
# that window's lock: the cue finds it by class across the whole desktop, as
# other programs' do.
trim_sound_test(sound_cue_window_tests sound_cue_window_tests.cpp)
target_link_libraries(sound_cue_window_tests PRIVATE trim_sound)
gtest_discover_tests(sound_cue_window_tests PROPERTIES RESOURCE_LOCK FS98MAIN)

# A machine with no sound device: the default ALSA device cannot open.
trim_sound_test(sound_cue_nodevice_tests sound_cue_nodevice_tests.cpp)
target_link_libraries(sound_cue_nodevice_tests PRIVATE trim_sound)
gtest_discover_tests(sound_cue_nodevice_tests
    PROPERTIES ENVIRONMENT "ALSA_CONFIG_PATH=${TRIM_ALSA_NODEVICE}")

# What reaches the sound device, from a capture file of its own; the tests
# share that file, so they never run at once.
trim_sound_test(capture_tests capture_tests.cpp)
target_link_libraries(capture_tests PRIVATE trim_sound)
gtest_discover_tests(capture_tests
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/capture_tests.wav"
               RESOURCE_LOCK trim_capture_tests_wav)
