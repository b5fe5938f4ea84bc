# Tests of the setup program's codec layer: compressed WAVs and .mp3 files
# made by sox and ffmpeg at test time, with the encoders' own decoding of
# each as the reference, decoded through Windows' codecs under Wine.
set(codec_corpus ${CMAKE_BINARY_DIR}/codec_corpus)
add_test(NAME setup_codec_corpus
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/codec_corpus.py --out ${codec_corpus})
# The sound tests read this corpus too: it is one of their fixture's set-up
# tests (a list in gtest_discover_tests' PROPERTIES would be split into
# pairs, so they require one fixture name).
set_tests_properties(setup_codec_corpus PROPERTIES FIXTURES_SETUP "setup_codec_corpus;setup_sound_corpus")

add_executable(setup_codec_tests ${CMAKE_CURRENT_LIST_DIR}/codec_tests.cpp)
target_link_libraries(setup_codec_tests PRIVATE test_main setup_work)
target_link_options(setup_codec_tests PRIVATE -static)
target_compile_definitions(setup_codec_tests PRIVATE CODEC_CORPUS_DIR="${codec_corpus}")
gtest_discover_tests(setup_codec_tests TEST_PREFIX setup_codec. DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES FIXTURES_REQUIRED setup_codec_corpus)
add_test(NAME setup_codec_imports
    COMMAND ${SETUP_TEST_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/check_codec_imports.py --program $<TARGET_FILE:setup_codec_tests>)
