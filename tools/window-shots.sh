#!/bin/bash
# Pictures of the setup program's window at 96, 144 and 192 DPI (100, 150
# and 200 %), to look at: nothing cut off, overlapping or blurred. Each DPI
# has a Wine prefix of its own whose LogPixels says it (Wine reads it when
# its server starts); all share one X display large enough for the window
# at 200 %. The window works on a simulator folder like the demo's, the
# gauge put on Aircraft\Demo; at 144 DPI it is also pictured made larger.
#   bash tools/window-shots.sh [--no-build]
#   pictures in BUILD_DIR/window_shots/ (default build): setup_window_96dpi.png,
#   setup_window_144dpi.png, setup_window_144dpi_larger.png, setup_window_192dpi.png,
#   and the German window at each DPI: setup_window_96dpi_de.png and so on
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/prelude.sh
prelude_help "$0" "$@"
if [ "${1:-}" != --no-build ]; then
    prelude_install
    prelude_build release >/dev/null
fi
source tools/wine-env.sh
shots=$(realpath -m "$build/window_shots")
sim=$shots/simulator
rm -rf "$sim"
mkdir -p "$sim/Aircraft/Demo/Panel"
unzip -q "$build/VELK_Trim_Sound.zip" -d "$sim"
cp packaging/demo_aircraft/Panel/panel.cfg "$sim/Aircraft/Demo/Panel/"
/usr/bin/python3 packaging/demo_aircraft/make_panel_bitmap.py "$sim/Aircraft/Demo/Panel/demo_panel.bmp"

# One display for every prefix, started with the first: 2048 x 1536 holds
# the window at 200 %.
export WINE_ENV_SCREEN=2048x1536x24
unset TRIM_KEEP_DISPLAY
trap wine_env_stop EXIT

# Photographs the whole screen once the window has painted itself: the same
# pixels as half a second before (its controls paint one after another).
photograph() {
    local picture=$1 before= now
    for _ in $(seq 1 120); do
        sleep 0.5
        import -window root "$picture" 2>/dev/null || continue
        now=$(identify -format %# "$picture" 2>/dev/null || true)
        [ -n "$now" ] && [ "$now" = "$before" ] && return 0
        before=$now
    done
    echo "window-shots: the window did not settle for $picture" >&2
    return 1
}

# Starts the window in a language (de, en) and waits for its title: $setup, $window_id.
open_window() {
    local language=$1 title=$2
    (cd "$sim" && exec wine VELK_Trim_Sound_Setup.exe --language "$language" </dev/null \
        >"$shots/window_${dpi}_$language.log" 2>&1) &
    setup=$!
    window_id=$(wine_env_window "$title" "$setup")
    [ -n "$window_id" ] || { echo "window-shots: no window at $dpi DPI (see $shots/window_${dpi}_$language.log)" >&2; exit 1; }
}

added=0
for dpi in 96 144 192; do
    wine_env_start "$build" "$shots/dpi$dpi"
    export TRIM_KEEP_DISPLAY=1
    wine_env_step "setting LogPixels to $dpi" \
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f
    # Read when the server starts: start it again.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    wine_env_start "$build" "$shots/dpi$dpi"
    if [ $added -eq 0 ]; then
        (cd "$sim" && wine VELK_Trim_Sound_Setup.exe add 'Aircraft\Demo' </dev/null >"$shots/add.txt" 2>&1)
        added=1
    fi
    # The German window first, closed again before the English one opens.
    open_window de 'VELK Trim Sound einrichten'
    photograph "$shots/setup_window_${dpi}dpi_de.png"
    echo "window-shots: $dpi DPI in German: $shots/setup_window_${dpi}dpi_de.png"
    kill "$setup" 2>/dev/null || true
    wait "$setup" 2>/dev/null || true
    open_window en 'VELK Trim Sound Setup'
    photograph "$shots/setup_window_${dpi}dpi.png"
    echo "window-shots: $dpi DPI: $(xdotool getwindowgeometry "$window_id" | sed -n 's/.*Geometry: //p') pixels," \
        "$shots/setup_window_${dpi}dpi.png"
    if [ $dpi -eq 144 ]; then
        # Larger by half its width and a third of its height.
        read -r width height < <(xdotool getwindowgeometry "$window_id" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
        xdotool windowmove "$window_id" 0 0 windowsize "$window_id" $((width * 3 / 2)) $((height * 4 / 3))
        photograph "$shots/setup_window_144dpi_larger.png"
        echo "window-shots: 144 DPI made larger: $(xdotool getwindowgeometry "$window_id" | sed -n 's/.*Geometry: //p')" \
            "pixels, $shots/setup_window_144dpi_larger.png"
    fi
    kill "$setup" 2>/dev/null || true
    wait "$setup" 2>/dev/null || true
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
done
