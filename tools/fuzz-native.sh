#!/bin/bash
# Runs one native fuzz target (fuzz/native/: libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) for as long as asked, on one core, niced. The
# working corpus is kept under build/fuzz_native/corpus/TARGET, so that each
# run goes on from the last; every input the target stops on (a crash, a
# leak, a timeout, too much memory) is copied into the tree as
# fuzz/native/regressions/TARGET/NAME, which CTest then runs.
#   bash tools/fuzz-native.sh TARGET MINUTES
#   bash tools/fuzz-native.sh --list        the targets
# Prints the run's time, inputs executed and coverage (edges) at the end.
# Exit status 0 when the target stopped on nothing, 1 when it did.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
targets=$(sed -n 's/^native_fuzz_test(\([a-z0-9_]*\) .*/\1/p' fuzz/native/targets.cmake)
if [ "${1:-}" = --list ]; then
    echo "$targets"
    exit 0
fi
if [ $# -ne 2 ] || ! grep -qx -- "$1" <<<"$targets"; then
    echo "fuzz-native.sh: TARGET MINUTES, TARGET one of: $(echo $targets) (see --help)" >&2
    exit 2
fi
target=$1
prelude_numbers "$0" 1 "$2"
minutes=$2

prelude_install >/dev/null
prelude_build fuzz_native_targets fuzz_corpus >/dev/null
native="$build/fuzz_native"
[ -d "$build/codec_corpus/in" ] || python3 -B setup/tests/codec_corpus.py --out "$build/codec_corpus"
python3 -B fuzz/native/make_seeds.py --out "$native/seeds" --codec-corpus "$build/codec_corpus/in" \
    --wave-corpus "$build/fuzz_corpus" --panels packaging/demo_aircraft/Panel fuzz/native/seeds/panel_cfg
corpus="$native/corpus/$target" found="$native/found/$target" log="$native/logs/$target.log"
mkdir -p "$corpus" "$found" "$(dirname "$log")"
rm -f "$found"/*

# Past the first finding too: each one is kept, and the run goes on.
start=$(date +%s)
set +e
nice "$native/$target" -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$found/" "$corpus" "$native/seeds/$target" >"$log" 2>&1
set -e
seconds=$(($(date +%s) - start))

kept=0
for input in "$found"/*; do
    [ -f "$input" ] || continue
    mkdir -p "fuzz/native/regressions/$target"
    cp "$input" "fuzz/native/regressions/$target/"
    echo "fuzz-native.sh: kept fuzz/native/regressions/$target/${input##*/}"
    kept=$((kept + 1))
done
# With -fork the parent's lines say the executions and the edges.
execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2 || true)
echo "fuzz-native.sh: $target ran ${seconds} s, ${execs:-0} inputs, coverage ${cov:-0} edges, $kept inputs kept (log $log)"
[ $kept -eq 0 ]
