# The native targets CTest runs, each with the inputs of its slice (a few
# seconds each here); read by fuzz/native.cmake in the main build.
native_fuzz_test(panel_cfg 50000)
native_fuzz_test(sound_level 100000)
native_fuzz_test(bitmap_spot 200000)
native_fuzz_test(mp3_file 50000)
native_fuzz_test(sound_format 200000)
native_fuzz_test(codec_record 200000)
native_fuzz_test(wave_file 100000)
native_fuzz_test(sound_samples 100000)
native_fuzz_test(mp3_read_file 50000)
