# The crash report of the test programs and of panel_host.exe, each run as a
# child that crashes. The child (CrashChild.Crashes) is a test only where its
# parent asks for it, so ctest never lists it.
trim_sound_test(crash_report_tests crash_report_tests.cpp)
target_compile_definitions(crash_report_tests PRIVATE PANEL_HOST_EXE="$<TARGET_FILE:panel_host_exe>")
add_dependencies(crash_report_tests panel_host_exe)
gtest_discover_tests(crash_report_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
