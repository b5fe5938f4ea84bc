# The built module file and its records.
trim_sound_test(module_file_tests module_file_tests.cpp)
add_dependencies(module_file_tests VELK_Trim_Sound)
gtest_discover_tests(module_file_tests)
