#!/bin/bash
# Builds everything and runs the whole test suite under 32-bit Wine, with a
# Wine prefix, an X display and an ALSA capture device of its own under build/.
#   bash tools/run-tests.sh [CTEST ARGUMENTS]   e.g. -R setup_ for a subset
#   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
prelude_install
prelude_build
prelude_wine
# Each test runs once: a crash in any thread ends its process with the
# exception's code (the prefix has no debugger), and that is a failure.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 "$@"
