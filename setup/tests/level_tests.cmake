# Tests of the level and start of a sound (setup/work/sounds/sound_level.cpp): the
# sox-made sounds and sox's peak figures are written at test time, the rest
# of the fixtures are made by the test program itself. It needs neither the
# module nor a sound device.
set(setup_level_references ${CMAKE_BINARY_DIR}/setup_level_references)
add_test(NAME setup_level_references
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/level_references.py --out ${setup_level_references})
set_tests_properties(setup_level_references PROPERTIES FIXTURES_SETUP setup_level_references)

# As every test program of the build: on the test rig's main, linked statically.
add_executable(setup_level_tests ${CMAKE_CURRENT_LIST_DIR}/level_tests.cpp)
target_link_libraries(setup_level_tests PRIVATE test_main setup_words)
target_link_options(setup_level_tests PRIVATE -static)
target_compile_definitions(setup_level_tests PRIVATE LEVEL_REFERENCE_DIR="${setup_level_references}")
gtest_discover_tests(setup_level_tests TEST_PREFIX setup_level. DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES FIXTURES_REQUIRED setup_level_references)

# The judgement of format records, beside the module's own check of files
# holding them.
add_executable(setup_format_fate_tests ${CMAKE_CURRENT_LIST_DIR}/format_fate_tests.cpp)
target_link_libraries(setup_format_fate_tests PRIVATE test_main setup_work)
target_link_options(setup_format_fate_tests PRIVATE -static)
gtest_discover_tests(setup_format_fate_tests TEST_PREFIX setup_format_fate. DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
