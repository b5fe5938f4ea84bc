# The sentence table and the words made from it (message_table_tests.cpp).
add_executable(setup_message_table_tests ${CMAKE_CURRENT_LIST_DIR}/message_table_tests.cpp)
target_link_libraries(setup_message_table_tests PRIVATE test_main setup_words)
target_link_options(setup_message_table_tests PRIVATE -static)
gtest_discover_tests(setup_message_table_tests TEST_PREFIX setup_message_table. DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
