#!/bin/bash
# The benchmark: builds the module, trim_bench.exe and slider_stop_bench.exe,
# starts the Wine environment and prints what the gauge costs per frame, idle
# and firing, next to the host's own cost and to two reference loads; then
# what one stop of the setup window's volume slider costs for compressed
# sounds of the codec corpus (an MS ADPCM and an IMA ADPCM WAV, a constant
# and a variable bit rate MP3), as file opens and decodes.
#   bash tools/bench.sh [--rounds N]     (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
prelude_install >/dev/null
prelude_build trim_bench trim_sound_wav slider_stop_bench >/dev/null
prelude_wine
prelude_run bench_capture.wav "$build/trim_bench.exe" "$build/VELK_Trim_Sound.gau" "$(prelude_built default_sound)" "$@"
corpus=$build/codec_corpus
[ -d "$corpus/in" ] || python3 -B setup/tests/codec_corpus.py --out "$corpus"
echo
echo "One stop of the volume slider, for a sound offered to the setup window:"
in=$corpus/in
prelude_run bench_capture.wav "$build/slider_stop_bench.exe" "$in/msadpcm_22050_mono.wav" \
    "$in/ima_22050_mono_5s.wav" "$in/cbr_44100_stereo_id3.mp3" "$in/vbr_16000_mono.mp3"
