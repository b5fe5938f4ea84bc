#!/bin/bash
# The long live-change run: live_writer.exe replaces the module's sound file
# in every way a panel builder's tools do while the real module in the panel
# host fires 1,000,000 times (about five minutes), under Wine with the ALSA
# capture. Checks each firing's buffer against the wave model, that no
# writer call failed or was refused with no load running, that nothing
# stays open and that the still file plays; prints the counts of old, new,
# cut-short, mixed and no-buffer firings and the writer's blocks. A run of 40,000
# firings is part of the tests (live_change_tests).
#   bash tools/live_change.sh [FIRINGS [SEED [PAUSE_MS [GAP_MS]]]]
#   (PAUSE_MS: the writer's longest pause between replacements, default 3;
#   GAP_MS: a pause after each firing, default 0, loads back to back)
#   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
prelude_numbers "$0" 4 "$@"
prelude_install >/dev/null
prelude_build live_change_tests >/dev/null
prelude_wine
export TRIM_LIVE_FIRINGS=${1:-1000000}
export TRIM_LIVE_SEED=${2:-$(date +%s)}
export TRIM_LIVE_PAUSE=${3:-3}
export TRIM_LIVE_GAP=${4:-0}
echo "live change: $TRIM_LIVE_FIRINGS firings, writer seed $TRIM_LIVE_SEED, pauses up to $TRIM_LIVE_PAUSE ms, $TRIM_LIVE_GAP ms after each firing"
prelude_run live_change_long.wav "$build/tests/live_change_tests.exe" --gtest_filter='LiveChange.*'
