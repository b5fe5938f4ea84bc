#!/bin/bash
# The benchmark: builds the module and trim_bench.exe, starts the Wine
# environment and prints what the gauge costs per frame, idle and firing,
# next to the host's own cost and to two reference loads.
#   bash tools/bench.sh [--rounds N]     (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
prelude_install >/dev/null
prelude_build trim_bench trim_sound_wav >/dev/null
prelude_wine
prelude_run bench_capture.wav "$build/trim_bench.exe" "$build/VELK_Trim_Sound.gau" "$(prelude_built default_sound)" "$@"
