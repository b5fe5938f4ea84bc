#!/bin/bash
# Runs CI N times in a row, each in a fresh clone of this repository's
# committed branch, as CI runs it: counts the green runs and gives each run's
# time and its slowest test. Not part of CI; a check that CI is certain.
#   tools/ci-repeat.sh N [FOLDER]
# FOLDER (default a new one under /tmp) keeps each run's log; each clone's
# build is removed after its run to spare the disk (KEEP=1 keeps it).
set -uo pipefail
source "$(dirname "$0")/prelude.sh"
prelude_help "$0" "$@"

usage() {
    echo "usage: $0 N [FOLDER]   (N runs of .ci/run, each in a fresh clone)" >&2
    exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
case "$1" in '' | *[!0-9]*) usage ;; esac
runs=$1
root=$(cd "$(dirname "$0")/.." && pwd)
branch=$(git -C "$root" rev-parse --abbrev-ref HEAD) || exit 1
commit=$(git -C "$root" rev-parse --short HEAD) || exit 1
folder=${2:-$(mktemp -d /tmp/ci-repeat.XXXXXX)}
mkdir -p "$folder" || exit 1
echo "ci-repeat: $runs runs of branch $branch ($commit) in $folder"
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
    echo "ci-repeat: note: $root has changes not committed; the runs do not see them"

green=0
for i in $(seq 1 "$runs"); do
    clone="$folder/run$i"
    log="$folder/run$i.log"
    rm -rf "$clone"
    if ! git clone --quiet --branch "$branch" "$root" "$clone"; then
        echo "run $i: cannot clone $root into $clone"
        continue
    fi
    start=$SECONDS
    (cd "$clone" && CI=true bash .ci/run </dev/null) >"$log" 2>&1
    code=$?
    seconds=$((SECONDS - start))
    # The slowest test, from CTest's "N/M Test #K: NAME ... Passed  1.23 sec" lines.
    slowest=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" |
        sort -rn | head -n 1 | awk '{ print $2 " (" $1 " s)" }')
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
    if [ $code -eq 0 ]; then
        green=$((green + 1))
        echo "run $i: green in ${seconds} s; slowest test ${slowest:-?}; ${summary:-no summary}"
    else
        echo "run $i: FAILED (exit $code) after ${seconds} s; slowest test ${slowest:-?}; ${summary:-no summary}; see $log"
        grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Exception)' "$log" | sed 's/^/    /'
        tail -n 3 "$log" | sed 's/^/    | /'
    fi
    [ -n "${KEEP:-}" ] || rm -rf "$clone"
done
echo "ci-repeat: $green of $runs runs green"
[ "$green" -eq "$runs" ]
