#!/bin/bash
# The benchmark: builds the module and trim_bench.exe, starts the Wine
# environment and prints what the gauge costs per frame, idle and firing,
# next to the host's own cost and to two reference loads.
#   bash tools/bench.sh [--rounds N]     (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_install >/dev/null
prelude_build trim_bench trim_sound_wav >/dev/null
prelude_wine
export TRIM_CAPTURE_WAV=$(cd "$build" && pwd)/alsa/bench_capture.wav
wine "$build/trim_bench.exe" "$build/VELK_Trim_Sound.gau" "$build/default_sound/VELK_Trim_Sound.wav" "$@" | tr -d '\r'
