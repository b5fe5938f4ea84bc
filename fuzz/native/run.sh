#!/bin/bash
# Runs a native fuzz target's slice for CTest, the same on every run:
#   run.sh slice TARGET WORK RUNS SEED_DIR...
#       a fixed number of inputs from a fixed seed, one process, starting
#       from the seed folders and a working corpus emptied first (so that no
#       earlier run changes what this one tries): the same inputs each time
# Exits non-zero when the target stops on an input (a sanitizer's report, a
# failed check, a leak).
set -euo pipefail
mode=$1 target=$2
shift 2
case "$mode" in
slice)
    work=$1 runs=$2
    shift 2
    rm -rf "$work"
    mkdir -p "$work"
    seeds=()
    for dir; do
        [ -d "$dir" ] && seeds+=("$dir")
    done
    # No timeout, so that nothing here depends on the machine's speed (CTest
    # ends a hang); -rss_limit_mb says a greedy input is a finding;
    # -artifact_prefix keeps it beside the working corpus. The same inputs
    # on every run: no reloading of the working corpus, no tracing of
    # comparisons (which takes in pointer values), and no address
    # randomisation (the stack depth a target reaches is a feature too).
    same=()
    setarch "$(uname -m)" -R true 2>/dev/null && same=(setarch "$(uname -m)" -R)
    exec "${same[@]}" "$target" -seed=1 -runs="$runs" -timeout=0 -reload=0 -use_cmp=0 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/" "$work" "${seeds[@]}"
    ;;
*)
    if [ ${#inputs[@]} -eq 0 ]; then
        echo "no regression inputs in $1"
        exit 0
    fi
    exec "$target" -timeout=0 -rss_limit_mb=2048 "${inputs[@]}"
    ;;
*)
    echo "run.sh: slice, not $mode" >&2
    exit 2
    ;;
esac
