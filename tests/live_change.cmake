# Live changes of the sound file: live_writer.exe replaces it in every way a
# panel builder's tools do while the real module in the panel host fires;
# each buffer is checked against the wave model. The module looks for the
# FS98MAIN window. A short run here; tools/live_change.sh runs a long one.
add_executable(live_writer live_writer.cpp)
target_link_options(live_writer PRIVATE -static)

trim_sound_test(live_change_tests live_change_tests.cpp)
target_link_libraries(live_change_tests PRIVATE wave_model)
target_compile_definitions(live_change_tests PRIVATE LIVE_WRITER_EXE="$<TARGET_FILE:live_writer>")
add_dependencies(live_change_tests VELK_Trim_Sound trim_sound_wav live_writer)
gtest_discover_tests(live_change_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/live_change_tests.wav"
               RESOURCE_LOCK FS98MAIN)
