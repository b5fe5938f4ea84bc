# The native targets CTest runs, each with the inputs of its slice; read by
# fuzz/native.cmake in the main build.
native_fuzz_test(panel_cfg 20000)
native_fuzz_test(sound_level 50000)
native_fuzz_test(bitmap_spot 20000)
native_fuzz_test(mp3_file 20000)
native_fuzz_test(sound_format 50000)
native_fuzz_test(codec_record 50000)
native_fuzz_test(wave_file 20000)
