#!/bin/bash
# The benchmark: builds the module and trim_bench.exe, starts the Wine
# environment and prints what the gauge costs per frame, idle and firing,
# next to the host's own cost and to two reference loads.
#   bash tools/bench.sh [--rounds N]     (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh >/dev/null
build=${BUILD_DIR:-build}
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target trim_bench trim_sound_wav >/dev/null

source tools/wine-env.sh
trap wine_env_stop EXIT
wine_env_start "$build"
export TRIM_CAPTURE_WAV=$(cd "$build" && pwd)/alsa/bench_capture.wav
wine "$build/trim_bench.exe" "$build/VELK_Trim_Sound.gau" "$build/default_sound/VELK_Trim_Sound.wav" "$@" | tr -d '\r'
