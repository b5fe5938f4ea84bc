# The setup window driven through its controls under Wine (window_tests.cpp),
# with the model of the sound cue for what one Play must sound like, and the
# compressed sounds it is given made by sox and ffmpeg (window_sounds.py).
set(window_sounds ${CMAKE_BINARY_DIR}/window_sounds)
add_test(NAME setup_window_sounds
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/window_sounds.py --out ${window_sounds})
set_tests_properties(setup_window_sounds PROPERTIES FIXTURES_SETUP setup_window_sounds)

add_executable(setup_window_tests ${CMAKE_CURRENT_LIST_DIR}/window_tests.cpp)
target_link_libraries(setup_window_tests PRIVATE test_main testrig setup_words wave_model comctl32 version)
target_link_options(setup_window_tests PRIVATE -static)
target_compile_definitions(setup_window_tests PRIVATE SETUP_EXE_UNIX_PATH="$<TARGET_FILE:setup_exe>"
    WINDOW_SOUNDS_UNIX_DIR="${window_sounds}"
    TRIM_OLDER_MODULE="$<TARGET_FILE:VELK_Trim_Sound_older>" TRIM_NEWER_MODULE="$<TARGET_FILE:VELK_Trim_Sound_newer>")
add_dependencies(setup_window_tests setup_exe VELK_Trim_Sound VELK_Trim_Sound_older VELK_Trim_Sound_newer)
# Each case is a program of its own with its own folder; only the Play tests
# open a sound device, and they take turns at their capture file. A UTF-8
# locale lets Wine open the folder whose name this PC cannot spell (set
# apart from ENVIRONMENT: a ';' there would split the properties' pairs).
gtest_discover_tests(setup_window_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/setup_window_play.wav"
    ENVIRONMENT_MODIFICATION "LANG=set:C.UTF-8"
    FIXTURES_REQUIRED setup_window_sounds)
# The layout at 150 and 200 %, each in a Wine prefix of its own.
foreach(dpi 144 192)
    add_test(NAME setup_window_dpi_${dpi}
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_dpi.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:setup_window_tests> ${dpi})
endforeach()
