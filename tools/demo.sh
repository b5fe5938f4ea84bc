#!/bin/bash
# The main job: installs what is missing, builds the module and the release
# ZIP, unpacks the ZIP into a simulator-like folder, puts the gauge on a demo
# aircraft's panel with the setup program as a user would, and lets the panel
# host fly a pilot-like trim timeline against it with the real sound path
# (Wine's DirectSound), heard in real time by a PulseAudio server of the
# run's own. Leaves in out/: what the setup program said, the trace, the
# recorded sound as a WAV, and a picture of the run.
#   bash tools/demo.sh [--speakers] [--timeline FILE.csv] [--fast] [--out DIR] [--no-build]
#     --speakers  play through the desktop's sound server (PulseAudio or
#                 PipeWire), or ALSA's default device without one; no
#                 recording, no picture
#     --timeline  fly "tick,trim" rows from FILE instead of the built-in pilot
#     --fast      run the updates as fast as possible, not at 18.2 ticks/s;
#                 no recording, no picture (they need the real clock)
#     --out       leave the results in DIR instead of out/
#     --no-build  use the programs already built in BUILD_DIR (default build)
# Exit status: 0 done, 1 the sound server, the recording or the setup program
# failed or (--speakers) no sound device opened, 2 a bad option, others the
# panel host's own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source tools/prelude.sh

speakers=0
fast=0
build_first=1
out=$root/out
host_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --speakers) speakers=1 ;;
        --fast) fast=1; host_args+=(--fast) ;;
        --timeline) host_args+=(--timeline "$(realpath "$2")"); shift ;;
        --out) out=$(realpath -m "$2"); shift ;;
        --no-build) build_first=0 ;;
        -h|--help) prelude_help "$0" --help ;;
        *) echo "demo: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

if [ $build_first -eq 1 ]; then
    prelude_install
    prelude_build VELK_Trim_Sound panel_host_exe release >/dev/null
    echo "demo: built $build/VELK_Trim_Sound.zip ($(stat -c %s "$build/VELK_Trim_Sound.zip") bytes)"
fi

# A simulator-like folder, as a user's is after unpacking the release into
# it: the module in Gauges\, the sound in Sound\, the setup program at the
# top; and an aircraft of our own whose panel does not have the gauge yet.
# The host runs in the folder itself, as the simulator does.
sim=$out/simulator
# Only what a run leaves: --out may name a folder that holds more.
rm -rf "$sim"
rm -f "$out"/{setup.txt,trace.txt,timeline.csv,trim_sound_heard.wav,capture_start.txt,trim_run.png}
mkdir -p "$sim"
unzip -q "$build/VELK_Trim_Sound.zip" -d "$sim"
panel=$sim/Aircraft/Demo/Panel
mkdir -p "$panel"
cp packaging/demo_aircraft/Panel/panel.cfg "$panel/"
/usr/bin/python3 packaging/demo_aircraft/make_panel_bitmap.py "$panel/demo_panel.bmp"

source tools/pulse-env.sh
trap 'pulse_env_stop; wine_env_stop' EXIT
# The demo's Wine prefix and sound server live apart from the tests' ones,
# which capture through ALSA.
mkdir -p "$build/demo"
record=0
if [ $speakers -eq 1 ]; then
    desktop=$(pulse_desktop_server)
    if [ -n "$desktop" ]; then
        echo "demo: playing through the desktop's sound server ($desktop)"
        export PULSE_SERVER=$desktop
        export WINE_ENV_AUDIO=pulse
    else
        echo "demo: no desktop sound server; playing through ALSA's default device"
        export WINE_ENV_AUDIO=alsa
    fi
elif [ $fast -eq 0 ]; then
    pulse_env_start "$build/demo" || exit 1
    export WINE_ENV_AUDIO=pulse
    record=1
fi
wine_env_start "$build" "$build/demo"
[ $speakers -eq 0 ] || unset ALSA_CONFIG_PATH
# Through ALSA (--fast), Wine plays into the build's capture device: into a
# file of the demo's own.
export TRIM_CAPTURE_WAV=${TRIM_CAPTURE_WAV:-$build/demo/capture.wav}

# The user's steps: put the gauge on the panel, then ask whether all is well.
echo "demo: VELK_Trim_Sound_Setup add Aircraft\\Demo, then status, in the simulator folder"
setup_status=0
(cd "$sim" && wine VELK_Trim_Sound_Setup.exe add 'Aircraft\Demo' --language en 2>&1 &&
    wine VELK_Trim_Sound_Setup.exe status --language en 2>&1) | tr -d '\r' | tee "$out/setup.txt" || setup_status=$?
[ $setup_status -eq 0 ] || { echo "demo: the setup program found a problem (exit $setup_status)" >&2; exit 1; }

# The same folder as a double-click shows it: the setup program's window,
# photographed on the demo's display, then closed.
echo "demo: VELK_Trim_Sound_Setup without a command opens its window; a picture of it"
(cd "$sim" && exec wine VELK_Trim_Sound_Setup.exe --language en </dev/null >"$out/setup_window.log" 2>&1) &
setup_window=$!
window_id=$(wine_env_window 'VELK Trim Sound Setup' "$setup_window")
if [ -n "$window_id" ]; then
    # Taken again until the window has painted itself: more than a few
    # colours, and the same pixels as half a second before (its controls
    # paint one after another, the list view last).
    before=
    for _ in $(seq 1 120); do
        sleep 0.5
        import -window "$window_id" "$out/setup_window.png" 2>/dev/null || continue
        [ "$(identify -format %k "$out/setup_window.png" 2>/dev/null || echo 0)" -gt 16 ] || continue
        now=$(identify -format %# "$out/setup_window.png" 2>/dev/null || true)
        [ -n "$now" ] && [ "$now" = "$before" ] && break
        before=$now
    done
else
    echo "demo: the setup program's window did not open (what it said: $out/setup_window.log)" >&2
fi
kill "$setup_window" 2>/dev/null || true
wait "$setup_window" 2>/dev/null || true
[ -n "$window_id" ] || exit 1
heard=$out/trim_sound_heard.wav
if [ $record -eq 1 ]; then
    pulse_record_start "$heard" || exit 1
fi

echo "demo: the panel host flies the trim timeline (the built-in one lasts about 15 s)"
status=0
wine "$build/panel_host.exe" "${host_args[@]}" --write-timeline "$out/timeline.csv" \
    --folder "$sim" "$sim/Gauges/VELK_Trim_Sound.gau" | tr -d '\r' | tee "$out/trace.txt" || status=$?
record_status=0
pulse_record_stop || record_status=$?
pulse_env_stop
wine_env_stop
trap - EXIT
# The host exits 4 when the gauge could not open a sound device: say so,
# rather than leave a silent run looking like a good one.
if [ $status -eq 4 ]; then
    if [ $speakers -eq 1 ]; then
        echo "demo: no sound device opened, so nothing was heard; run it on a desktop with sound, or without --speakers" >&2
    else
        echo "demo: the gauge could not open the sound device that records it, so nothing was heard" >&2
    fi
    exit 1
fi
[ $status -eq 0 ] || { echo "demo: the panel host failed (exit $status)" >&2; exit $status; }
[ $record -eq 1 ] || exit 0
[ $record_status -eq 0 ] || { echo "demo: $heard: the recording failed" >&2; exit 1; }

# Where the run's first update falls in the recording, both by the wall
# clock: the host notes its first update, the recorder its first frame.
first_update=$(sed -n 's/^clock: first update at \([0-9.]*\) s Unix time$/\1/p' "$out/trace.txt")
capture_start=$(/usr/bin/python3 -c 'import sys; print("%.3f" % (float(sys.argv[1]) - float(sys.argv[2])))' \
    "$first_update" "$(cat "$heard.start")")
echo "$capture_start" > "$out/capture_start.txt"
rm -f "$heard.start"
/usr/bin/python3 tools/plot_timeline.py --timeline "$out/timeline.csv" --firings "$out/trace.txt" \
    --tick-rate 18.2 --capture "$heard" --capture-start "$capture_start" \
    --title "VELK_Trim_Sound: trim and sound" --output "$out/trim_run.png"
echo
echo "demo: left in $out:"
echo "  setup.txt            what the setup program said: the line it added to panel.cfg, then status"
echo "  setup_window.png     the setup program's window on the simulator folder, the gauge on Aircraft\\Demo"
echo "  trace.txt            what the host saw: install, its first update's clock, each firing (tick, trim), kill, summary"
echo "  timeline.csv         the tick,trim rows that were flown"
echo "  trim_sound_heard.wav everything the module played, recorded in real time (16-bit PCM, 48 kHz stereo)"
echo "  capture_start.txt    the second of trim_sound_heard.wav at which the run's first update happened ($capture_start)"
echo "  trim_run.png         trim over the ticks, firings in red, the recorded sound beneath on its own clock"
echo "  simulator/           the simulator-like folder the host ran in: the unpacked release and Aircraft\\Demo"
