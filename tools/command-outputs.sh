#!/bin/bash
# Records what every console command says over simulator folders of its own
# (tools/command-outputs.py), so that two builds can be compared line by
# line (diff the two files); tools/sound-outputs.sh does the sound corpora.
#   bash tools/command-outputs.sh OUT.txt
#   (BUILD_DIR picks the build folder, default build, SETUP_EXE the program)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${BUILD_DIR:-build}" && pwd)
out=$(realpath -m "$1")
source tools/wine-env.sh
wine_env_start "$build" "$build/command-outputs"
trap wine_env_stop EXIT
exe=$(realpath "${SETUP_EXE:-$build/VELK_Trim_Sound_Setup.exe}")
python3 -B tools/command-outputs.py wine "$exe" "$build/VELK_Trim_Sound.gau" \
    "$build/default_sound/VELK_Trim_Sound.wav" "$out"
