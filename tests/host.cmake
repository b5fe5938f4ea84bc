# The panel host against small gauge modules of its own, one per way a
# module can go wrong, and the program panel_host.exe as people run it.
set(fake_gauge_dir ${CMAKE_CURRENT_BINARY_DIR}/fake_gauges)
set(fake_gauges well install_keeps_argument update_takes_word draw_changes_ebx update_unoffered
    draw_faults bad_element no_exports no_linkage bad_gauge_pointer)
foreach(variant ${fake_gauges})
    string(TOUPPER ${variant} flag)
    add_library(fake_${variant} SHARED fake_gauges/fake_gauge.c)
    target_compile_definitions(fake_${variant} PRIVATE FAKE_${flag})
    set_target_properties(fake_${variant} PROPERTIES PREFIX "" SUFFIX ".gau"
        RUNTIME_OUTPUT_DIRECTORY ${fake_gauge_dir})
    target_compile_options(fake_${variant} PRIVATE -ffreestanding -fno-asynchronous-unwind-tables)
    target_link_options(fake_${variant} PRIVATE -nostdlib -Wl,-e,_DllMain@12)
    target_link_libraries(fake_${variant} PRIVATE dsound user32 kernel32 gcc)
    list(APPEND fake_gauge_targets fake_${variant})
endforeach()
configure_file(fake_gauges/not_a_gauge.gau ${fake_gauge_dir}/not_a_gauge.gau COPYONLY)

# Modules find the main window by class across the whole desktop: the tests
# that make an FS98MAIN window are a program of their own, which takes that
# window's lock; the others run side by side. Each program has one set-up
# for all its tests, so a test renamed or added keeps its program's.
foreach(program host_tests host_window_tests host_nodevice_tests)
    trim_sound_test(${program} ${program}.cpp)
    target_link_libraries(${program} PRIVATE panel_host)
    target_compile_definitions(${program} PRIVATE
        FAKE_GAUGE_DIR="${fake_gauge_dir}"
        DAMAGED_MODULE_DIR="${DAMAGED_MODULE_DIR}"
        PANEL_HOST_EXE="$<TARGET_FILE:panel_host_exe>")
    add_dependencies(${program} ${fake_gauge_targets} panel_host_exe damaged_modules VELK_Trim_Sound trim_sound_wav)
endforeach()
gtest_discover_tests(host_window_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/host_tests.wav"
               RESOURCE_LOCK FS98MAIN)
# A computer without a sound device: the default ALSA device cannot open
# for the program and the panel hosts it starts.
gtest_discover_tests(host_nodevice_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ALSA_CONFIG_PATH=${TRIM_ALSA_NODEVICE}"
               RESOURCE_LOCK FS98MAIN)
gtest_discover_tests(host_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TRIM_CAPTURE_WAV=${TRIM_ALSA_DIR}/host_tests.wav")
