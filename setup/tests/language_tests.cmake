# The choice of the program's language and the numbers written in it
# (language_tests.cpp), on the functions alone: the choice the work's, the numbers the words'.
add_executable(setup_language_tests ${CMAKE_CURRENT_LIST_DIR}/language_tests.cpp)
target_link_libraries(setup_language_tests PRIVATE test_main setup_words setup_work)
target_link_options(setup_language_tests PRIVATE -static)
gtest_discover_tests(setup_language_tests TEST_PREFIX setup_language. DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
