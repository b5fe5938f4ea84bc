# The built module file and its records.
trim_sound_test(module_file_tests module_file_tests.cpp)
add_dependencies(module_file_tests VELK_Trim_Sound)
gtest_discover_tests(module_file_tests)

# The code itself, read from the file: nothing a plain Pentium cannot run.
find_program(MINGW_OBJDUMP i686-w64-mingw32-objdump REQUIRED)
add_test(NAME module_runs_on_a_pentium
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_SOURCE_DIR}/check_cpu_level.py
        --objdump ${MINGW_OBJDUMP} --module $<TARGET_FILE:VELK_Trim_Sound>)
