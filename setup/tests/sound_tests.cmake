# Tests of check-sound and make-sound: the WAV corpus and its sox-made 16-bit
# references are written at test time, then every file goes through both
# commands and through the real module in the panel host; so do the codec
# corpus's compressed WAVs and .mp3 files (codec_tests.cmake writes them, as
# a set-up test of this fixture too).
set(setup_sound_corpus ${CMAKE_BINARY_DIR}/setup_sound_corpus)

add_test(NAME setup_sound_corpus
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}
        ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/testrig/wav_corpus.py --corpus ${setup_sound_corpus}/in)
add_test(NAME setup_sound_references
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/sound_references.py
        --corpus ${setup_sound_corpus}/in --out ${setup_sound_corpus}/ref)
set_tests_properties(setup_sound_corpus PROPERTIES FIXTURES_SETUP setup_sound_corpus)
set_tests_properties(setup_sound_references PROPERTIES FIXTURES_SETUP setup_sound_corpus
    DEPENDS setup_sound_corpus)

# As every test program of the build: on the test rig, linked statically.
add_executable(setup_sound_tests ${CMAKE_CURRENT_LIST_DIR}/sound_tests.cpp)
target_link_libraries(setup_sound_tests PRIVATE test_main setup_console testrig)
target_link_options(setup_sound_tests PRIVATE -static)
target_compile_definitions(setup_sound_tests PRIVATE
    SOUND_CORPUS_DIR="${setup_sound_corpus}/in"
    SOUND_REFERENCE_DIR="${setup_sound_corpus}/ref"
    CODEC_CORPUS_DIR="${CMAKE_BINARY_DIR}/codec_corpus")
add_dependencies(setup_sound_tests VELK_Trim_Sound)
# Nothing here listens to the capture or makes a window: the programs run
# side by side, their sound going nowhere.
gtest_discover_tests(setup_sound_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=/dev/null"
               FIXTURES_REQUIRED setup_sound_corpus)
