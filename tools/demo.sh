#!/bin/bash
# The main job: installs what is missing, builds the module, and lets the
# panel host fly a pilot-like trim timeline against it with the real sound
# path (Wine's DirectSound). Leaves in out/: the trace, the captured sound as
# a WAV, and a picture of the run.
#   bash tools/demo.sh [--speakers] [--timeline FILE.csv] [--fast]
#     --speakers  play through the machine's real sound device instead of
#                 capturing (a desktop with sound); no capture, no picture
#     --timeline  fly "tick,trim" rows from FILE instead of the built-in pilot
#     --fast      run the updates as fast as possible, not at 18.2 ticks/s
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

speakers=0
host_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --speakers) speakers=1 ;;
        --fast) host_args+=(--fast) ;;
        --timeline) host_args+=(--timeline "$(realpath "$2")"); shift ;;
        -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "demo: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

bash tools/setup.sh
build=build
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake >/dev/null
cmake --build "$build" -j "$(nproc)" --target VELK_Trim_Sound panel_host_exe trim_sound_wav >/dev/null
echo "demo: built $build/VELK_Trim_Sound.gau ($(stat -c %s "$build/VELK_Trim_Sound.gau") bytes)"

# A simulator-like folder: the module in Gauges\, the sound in Sound\, and
# the host running in the folder itself, as the simulator does.
out=$root/out
sim=$out/simulator
rm -rf "$out"
mkdir -p "$sim/Gauges" "$sim/Sound"
cp "$build/VELK_Trim_Sound.gau" "$sim/Gauges/"
cp "$build/default_sound/VELK_Trim_Sound.wav" "$sim/Sound/"

source tools/wine-env.sh
trap wine_env_stop EXIT
wine_env_start "$build"
if [ $speakers -eq 1 ]; then
    unset ALSA_CONFIG_PATH
else
    export TRIM_CAPTURE_WAV=$out/raw_capture.wav
fi

echo "demo: the panel host flies the trim timeline (about 15 s)"
status=0
wine "$build/panel_host.exe" "${host_args[@]}" --write-timeline "$out/timeline.csv" \
    --folder "$sim" "$sim/Gauges/VELK_Trim_Sound.gau" | tr -d '\r' | tee "$out/trace.txt" || status=$?
wine_env_stop
trap - EXIT
[ $status -eq 0 ] || { echo "demo: the panel host failed (exit $status)" >&2; exit $status; }

if [ $speakers -eq 0 ]; then
    python3 tools/capture_to_wav.py "$out/raw_capture.wav" "$out/trim_sound_heard.wav"
    rm -f "$out/raw_capture.wav"
    python3 tools/plot_timeline.py --timeline "$out/timeline.csv" --firings "$out/trace.txt" \
        --tick-rate 18.2 --capture "$out/trim_sound_heard.wav" --align each-firing \
        --title "VELK_Trim_Sound: trim and sound" --output "$out/trim_run.png"
    echo
    echo "demo: left in out/:"
    echo "  trace.txt            what the host saw: install, each firing (tick, trim), kill, summary"
    echo "  timeline.csv         the tick,trim rows that were flown"
    echo "  trim_sound_heard.wav everything the module played, as captured (48 kHz stereo)"
    echo "  trim_run.png         trim over the ticks, firings in red, the captured sound beneath"
    echo "  simulator/           the simulator-like folder the host ran in"
fi
