#!/bin/bash
# The long soak: the real module in the panel host for 100,000 updates, a
# firing every 48 ticks, a kill and re-install every 2,500 updates, under
# Wine with the ALSA capture. Checks every firing was seen and heard, the
# handle and memory probes stay flat and nothing stays open; prints the
# figures. A run of 4,000 updates is part of the tests (soak_tests).
#   bash tools/soak.sh [UPDATES [UPDATES_PER_INSTALLATION]]
#   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
prelude_numbers "$0" 2 "$@"
prelude_install >/dev/null
prelude_build soak_tests >/dev/null
prelude_wine
export TRIM_SOAK_UPDATES=${1:-100000}
export TRIM_SOAK_CYCLE=${2:-2500}
echo "soak: $TRIM_SOAK_UPDATES updates, a re-install every $TRIM_SOAK_CYCLE (several minutes)"
prelude_run soak_long.wav "$build/tests/soak_tests.exe" --gtest_filter='Soak.*'
