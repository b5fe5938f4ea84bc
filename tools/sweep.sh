#!/bin/bash
# Runs every test of the suite ROUNDS times as CI runs it (through ctest,
# 16 at a time: one process a case, with its fixtures and resource locks),
# while the whole suite runs again and again beside it in a second build
# folder, and lists every run that did not end as its test said: a crash
# after the test's own verdict, a timeout, a verdict of failure. Not part of
# CI; a check that every test is certain.
#   tools/sweep.sh [ROUNDS [CTEST ARGUMENTS]]   e.g. tools/sweep.sh 10 -R setup_
# ROUNDS defaults to 100. Each round's results are kept as JUnit files in
# SWEEP_DIR (default a new folder under /tmp); the table at the end gives
# each test program: its cases, the runs, and the runs that ended badly.
# BESIDE_DIR (default build-beside) is the second build folder; BESIDE=0
# sweeps without the suite beside it. Exit status 0 when every run passed.
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
rounds=${1:-100}
case "$rounds" in '' | *[!0-9]*) echo "sweep: ROUNDS must be a whole number (see --help)" >&2; exit 2 ;; esac
[ $# -eq 0 ] || shift
folder=${SWEEP_DIR:-$(mktemp -d /tmp/sweep.XXXXXX)}
mkdir -p "$folder" || exit 1
beside=${BESIDE_DIR:-build-beside}

set -e
prelude_install >/dev/null
prelude_build >/dev/null
set +e
# The suite beside, in its own build folder, Wine prefix and display: built
# first, then run until the sweep is done.
beside_pid=
if [ "${BESIDE:-1}" != 0 ]; then
    BUILD_DIR=$beside bash tools/run-tests.sh -N >/dev/null 2>&1 || { echo "sweep: the build beside ($beside) failed" >&2; exit 1; }
    # A session of its own, so that it ends with all it started.
    BESIDE=$beside FOLDER=$folder setsid bash -c '
        while :; do
            BUILD_DIR=$BESIDE bash tools/run-tests.sh >"$FOLDER/beside.log" 2>&1
            echo "beside: $(grep -E "tests passed" "$FOLDER/beside.log")" >>"$FOLDER/beside.rounds"
            grep -E "^\s+[0-9]+ - " "$FOLDER/beside.log" >>"$FOLDER/beside.rounds"
        done' </dev/null >/dev/null 2>&1 &
    beside_pid=$!
fi
stop_beside() {
    [ -n "$beside_pid" ] || return 0
    kill -TERM -- -"$beside_pid" 2>/dev/null
    wait "$beside_pid" 2>/dev/null
    WINEPREFIX="$PWD/$beside/wine" wineserver -k </dev/null >/dev/null 2>&1 || true
}
prelude_wine
# After prelude_wine, whose own EXIT trap this one takes in.
trap 'stop_beside; wine_env_stop' EXIT

echo "sweep: $rounds rounds of ctest -j 16 $* in $folder${beside_pid:+, the suite running beside in $beside}"
ctest --test-dir "$build" --show-only=json-v1 "$@" >"$folder/tests.json" 2>/dev/null
for round in $(seq 1 "$rounds"); do
    start=$SECONDS
    ctest --test-dir "$build" -j 16 --timeout 300 --output-junit "$folder/round$round.xml" "$@" \
        >"$folder/round$round.log" 2>&1
    echo "round $round: $(grep -E 'tests passed' "$folder/round$round.log" || echo 'no summary') in $((SECONDS - start)) s"
done
python3 -B tools/sweep_table.py "$folder"
