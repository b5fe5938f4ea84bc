# Sourced by the project's commands: gives Wine its own prefix under the
# build folder, an X display and an ALSA configuration whose default device
# writes everything DirectSound mixes into a 16-bit PCM WAV file, then starts
# one Wine server for the whole run. Call wine_env_stop (set as an EXIT trap)
# to end it. WINE_ENV_AUDIO=pulse makes Wine play through PulseAudio instead.
# A step that fails prints one line naming it and its exit code: callers run
# under set -e, which would otherwise end the run in silence.
#   wine_env_start BUILD_DIR

# Runs one step with nothing attached; a failure names it.
wine_env_step() {
    local what=$1 code=0
    shift
    "$@" </dev/null >/dev/null 2>&1 || code=$?
    [ "$code" = 0 ] || echo "wine-env: $what failed (exit $code) in ${WINEPREFIX:-}" >&2
    return "$code"
}

wine_env_start() {
    local build
    build=$(cd "$1" && pwd) || { echo "wine-env: no build folder $1" >&2; return 1; }
    export WINEPREFIX="$build/wine"
    export WINEARCH=win32
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$build/alsa" || { echo "wine-env: cannot make $build/alsa (exit $?)" >&2; return 1; }

    # The capture file can be chosen per program through TRIM_CAPTURE_WAV.
    # The plug converts what Wine mixes (32-bit floats) to the 16-bit PCM
    # the file's header names; the file device alone would write the floats.
    cat > "$build/alsa/capture.conf" <<CONF || { echo "wine-env: cannot write $build/alsa/capture.conf" >&2; return 1; }
</usr/share/alsa/alsa.conf>
pcm.!default {
  type plug
  slave {
    pcm {
      type file
      slave.pcm "null"
      file { @func getenv vars [ TRIM_CAPTURE_WAV ] default "$build/alsa/capture.wav" }
      format "wav"
    }
    format S16_LE
  }
}
CONF
    # A default device that cannot open: a machine with no sound device.
    cat > "$build/alsa/nodevice.conf" <<CONF || { echo "wine-env: cannot write $build/alsa/nodevice.conf" >&2; return 1; }
</usr/share/alsa/alsa.conf>
pcm.!default {
  type hw
  card 99
}
CONF
    export ALSA_CONFIG_PATH="$build/alsa/capture.conf"
    export TRIM_ALSA_DIR="$build/alsa"

    # Xvfb picks the display itself (-displayfd): it takes the first number
    # it can listen on, abstract socket included, so a display held by an X
    # server in another root sharing this network is passed over too. It
    # writes the number once it accepts connections.
    if [ -z "${TRIM_KEEP_DISPLAY:-}" ]; then
        local number="$build/xvfb.display" i
        rm -f "$number"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" </dev/null >"$build/xvfb.log" 2>&1 &
        WINE_ENV_XVFB=$!
        for i in $(seq 1 300); do
            grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null && break
            kill -0 "$WINE_ENV_XVFB" 2>/dev/null || break
            sleep 0.1
        done
        if ! grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; then
            echo "wine-env: no X display could be had: Xvfb gave no display number (see $build/xvfb.log)" >&2
            return 1
        fi
        export DISPLAY=":$(cat "$number")"
    fi

    # Wine's background services inherit the pipes of the program that
    # starts them: start them here with nothing attached.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-env: making a Wine prefix in $WINEPREFIX"
        wine_env_step "making the prefix (wineboot -i)" wine wineboot -i || return
        # The first programs to open the sound device in a new prefix race
        # to register it, and some find none: register it once, alone,
        # through the driver the runs will use.
        wine_env_step "choosing the new prefix's sound driver" \
            wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "${WINE_ENV_AUDIO:-alsa}" /f || return
        wine dxdiag /t 'C:\windows\temp\wine-env-sound.txt' </dev/null >/dev/null 2>&1 || true
        wine_env_step "waiting for the first Wine server to end (wineserver -w)" wineserver -w || return
    fi
    # Exit code 2: a server for this prefix is running already; it serves.
    local code=0
    wineserver -p </dev/null >/dev/null 2>&1 || code=$?
    if [ "$code" != 0 ] && [ "$code" != 2 ]; then
        echo "wine-env: starting the Wine server (wineserver -p) failed (exit $code) in $WINEPREFIX" >&2
        return "$code"
    fi
    wine_env_step "starting Wine (wineboot)" wine wineboot || return
    # No debugger: Wine's would wait for an answer that never comes. A crash
    # in any thread then ends the process at once, with the exception code as
    # its exit code and Wine's "Unhandled ..." line on stderr.
    wine_env_step "switching Wine's debugger off" \
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f || return
    # Wine's sound driver, set every time: the tests capture through ALSA,
    # the demo plays through a PulseAudio server (tools/pulse-env.sh).
    wine_env_step "choosing Wine's sound driver" \
        wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "${WINE_ENV_AUDIO:-alsa}" /f || return
}

wine_env_stop() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [ -n "${WINE_ENV_XVFB:-}" ]; then
        kill "$WINE_ENV_XVFB" 2>/dev/null || true
        wait "$WINE_ENV_XVFB" 2>/dev/null || true
    fi
}
