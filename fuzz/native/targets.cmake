# The native targets CTest runs, each with the inputs of its slice; read by
# fuzz/native.cmake in the main build.
native_fuzz_test(panel_cfg 20000)
native_fuzz_test(sound_level 50000)
