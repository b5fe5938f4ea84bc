# Which refused writes are an administrator's, on the work's decision alone,
# and what Run as administrator starts.
add_executable(setup_file_refusal_tests ${CMAKE_CURRENT_LIST_DIR}/file_refusal_tests.cpp)
target_link_libraries(setup_file_refusal_tests PRIVATE test_main setup_work shell32)
target_link_options(setup_file_refusal_tests PRIVATE -static)
gtest_discover_tests(setup_file_refusal_tests TEST_PREFIX setup_file_refusal. DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
