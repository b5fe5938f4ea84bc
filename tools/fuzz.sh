#!/bin/bash
# The differential mutation run of the wave reader and the sound cue: builds
# fuzz.exe, the module and the seed files, starts the Wine environment with
# Wine's heap checking on and an ALSA default device that is a null device
# behind a plug (the mixer runs; nothing is written), runs one fuzz.exe per
# core over contiguous slices of the cases, and adds up what they print.
#   bash tools/fuzz.sh [CASES [SEED]]      (defaults: 100000 cases, seed 1)
# FUZZ_JOBS sets the number of processes (default: nproc); FUZZ_VERBOSE=1
# has each process name every case before it runs; FUZZ_ARGS adds arguments
# of fuzz.exe (fuzz.exe --help lists them); BUILD_DIR picks the build folder
# (default build). Exit status 0
# when every case agrees and no process crashed, hung or reported the heap.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
prelude_numbers "$0" 2 "$@"
cases=${1:-100000}
seed=${2:-1}
jobs=${FUZZ_JOBS:-$(nproc)}

prelude_install >/dev/null
prelude_build fuzz fuzz_corpus >/dev/null
prelude_wine
work="$build/fuzz/run"
rm -rf "$work"
mkdir -p "$work" out/fuzz
# A million buffers must not reach a capture file: the build's null device
# takes whatever the mixer writes.
null=$(prelude_built alsa_null)
export ALSA_CONFIG_PATH=$null
export WINEDEBUG=-all,err+heap,warn+heap

echo "fuzz: $cases cases of seed $seed in $jobs processes"
# fuzz.exe names a hang itself after 30 s without progress (exit code 4).
# Should it be unable to, its output stands still: it prints "at case N"
# every 1000 cases, a few seconds apart, so two minutes without a new byte
# is a hang too. Then gdb's backtraces of its threads go to the note, the
# process is killed and the exit code is 124.
watched() {
    local out=$1 err=$2 note=$3 pid size=-1 now still=0
    shift 3
    wine "$build/fuzz/fuzz.exe" "$@" </dev/null >"$out" 2>"$err" &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 5
        now=$(stat -c %s "$out")
        if [ "$now" != "$size" ]; then
            size=$now still=0
        elif [ $((still += 5)) -ge 120 ]; then
            {
                echo "fuzz: no output for $still s from $* (last: $(tr -d '\r' <"$out" | tail -1))"
                timeout 60 gdb -p "$pid" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' || true
            } >"$note"
            kill -KILL "$pid"
            wait "$pid" 2>/dev/null || true
            return 124
        fi
    done
    wait "$pid"
}

# One slice: a crash or a hang fuzz.exe names ends it in the case it was
# in; the slice goes on after that case in a new process, so that every case
# runs and every crash and hang is listed (a hung process's tally is lost:
# the totals count fewer cases). Exit 1 for differences, 3 for crashes or
# hangs.
slice() {
    local j=$1 first=$2 count=$3 part=0 code verdict=0 ended
    while [ "$count" -gt 0 ]; do
        code=0
        watched "$work/$j.$part.out" "$work/$j.$part.err" "$work/$j.$part.stall" \
            --corpus "$PWD/$build/fuzz_corpus" --cases "$count" --seed "$seed" --first "$first" \
            --out "$PWD/out/fuzz" ${FUZZ_VERBOSE:+--verbose} ${FUZZ_ARGS:-} || code=$?
        if [ "$code" -eq 0 ] || [ "$code" -eq 1 ]; then
            [ "$code" -eq 0 ] || verdict=1
            break
        fi
        ended=$(tr -d '\r' <"$work/$j.$part.out" |
            sed -n -e 's/^crash: .* during case \([0-9]*\) .*/\1/p' -e 's/^hang: case \([0-9]*\) .*/\1/p' | head -1)
        if [ "$code" -eq 124 ]; then
            { echo "fuzz: process $j.$part hung (cases $first to $((first + count - 1)))"
              cat "$work/$j.$part.stall"; } >"$work/$j.$part.note"
            return 3
        elif [ -z "$ended" ]; then
            echo "fuzz: process $j.$part ended with exit code $code and named no case" >"$work/$j.$part.note"
            return 3
        elif [ "$code" -eq 4 ]; then
            echo "fuzz: process $j.$part hung in case $ended" >"$work/$j.$part.note"
        else
            echo "fuzz: process $j.$part crashed (exit code $code) in case $ended" >"$work/$j.$part.note"
        fi
        verdict=3
        count=$((count - (ended + 1 - first)))
        first=$((ended + 1))
        part=$((part + 1))
    done
    return $verdict
}

start=$(date +%s.%N)
pids=()
per=$(( (cases + jobs - 1) / jobs ))
for ((j = 0; j < jobs; j++)); do
    first=$((j * per))
    count=$(( cases - first < per ? cases - first : per ))
    [ "$count" -gt 0 ] || break
    slice "$j" "$first" "$count" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
cat "$work"/*.note 2>/dev/null || true
end=$(date +%s.%N)

if grep -h -i 'heap' "$work"/*.err; then
    echo "fuzz: Wine's heap checking reported the lines above"; status=1
fi
grep -h -i -E 'unhandled|exception' "$work"/*.err && status=1
grep -h -A12 -E '^(difference|crash|hang)' "$work"/*.out | tr -d '\r' | grep -v -E '^(reader|module|time|probe|at case) ' || true
grep -h '^probe' "$work"/*.out | tr -d '\r' | head -3
for f in "$work"/*.out; do tr -d '\r' <"$f" >"$f.txt"; done
awk -v wall="$(echo "$end - $start" | bc)" '
    /^reader [0-9]+ / { n = $2; $1 = $2 = ""; reader[substr($0, 3)] += n }
    /^module [0-9]+ / { n = $2; $1 = $2 = ""; module[substr($0, 3)] += n }
    /^time / { busy += $2 }
    / cases agree$/ { agree += $1; total += $3 }
    END {
        printf "wall time %.1f s, %.0f cases/s (%.0f per process-second)\n", wall, total / wall, total / busy
        print "ended by, through the reader:"
        for (k in reader) printf "  %9d  %s\n", reader[k], k
        print "ended by, through the module:"
        for (k in module) printf "  %9d  %s\n", module[k], k
        printf "%d of %d cases agree\n", agree, total
        exit agree == total ? 0 : 1
 }' "$work"/*.out.txt || status=1
exit $status
