# The end of a process: the thread census, in the program itself, and the
# program that ends while threads are born (run from a shell loop, not by
# ctest: a crash it makes is seen only outside Wine).
trim_sound_test(process_end_tests process_end_tests.cpp)
gtest_discover_tests(process_end_tests TEST_PREFIX process_end. DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
add_executable(thread_born_at_end thread_born_at_end.cpp)
target_link_libraries(thread_born_at_end PRIVATE process_end)
target_link_options(thread_born_at_end PRIVATE -static)
