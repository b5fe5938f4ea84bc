# The console face's words in a console of the test's own (console_text_tests.cpp):
# read back from the screen under two output code pages, and through a pipe.
# Its folder has a name outside ASCII, which Wine opens under a UTF-8 locale only.
add_executable(setup_console_text_tests ${CMAKE_CURRENT_LIST_DIR}/console_text_tests.cpp)
target_link_libraries(setup_console_text_tests PRIVATE test_main testrig setup_console)
target_link_options(setup_console_text_tests PRIVATE -static)
target_compile_definitions(setup_console_text_tests PRIVATE SETUP_EXE_UNIX_PATH="$<TARGET_FILE:setup_exe>")
add_dependencies(setup_console_text_tests setup_exe)
gtest_discover_tests(setup_console_text_tests TEST_PREFIX setup_console_text. DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "LANG=C.UTF-8")
