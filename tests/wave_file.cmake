# The wave file reader on real files, and a seeded mutation run over the
# reader and the sound cue with Wine's heap checking on.
trim_sound_test(wave_file_tests wave_file_tests.cpp)
target_link_libraries(wave_file_tests PRIVATE trim_sound)
gtest_discover_tests(wave_file_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 30)

# Its own program, so that the heap checking and the played sound stay in it.
# One variable a property: a ';' in a value here would split the properties'
# pairs, and what followed it (the heap check's pattern) would be lost.
trim_sound_test(wave_mutation_tests wave_mutation_tests.cpp)
target_link_libraries(wave_mutation_tests PRIVATE trim_sound)
gtest_discover_tests(wave_mutation_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES
        TIMEOUT 120
        ENVIRONMENT "WINEDEBUG=-all,err+heap,warn+heap"
        ENVIRONMENT_MODIFICATION "TRIM_CAPTURE_WAV=set:${TRIM_ALSA_DIR}/wave_mutation.wav"
        FAIL_REGULAR_EXPRESSION "err:heap|warn:heap")
