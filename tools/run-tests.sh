#!/bin/bash
# Builds everything and runs the whole test suite under 32-bit Wine, with a
# Wine prefix, an X display and an ALSA capture device of its own under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"

source tools/wine-env.sh
trap wine_env_stop EXIT
wine_env_start "$build"
# Each test runs once: a crash in any thread ends its process with the
# exception's code (the prefix has no debugger), and that is a failure.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 "$@"
