# Sourced by the project's commands: gives Wine its own prefix under the
# build folder, an X display and an ALSA configuration whose default device
# writes everything DirectSound mixes into a 16-bit PCM WAV file, then starts
# one Wine server for the whole run. Call wine_env_stop (set as an EXIT trap)
# to end it. WINE_ENV_AUDIO=pulse makes Wine play through PulseAudio instead.
#   wine_env_start BUILD_DIR

wine_env_start() {
    local build
    build=$(cd "$1" && pwd)
    export WINEPREFIX="$build/wine"
    export WINEARCH=win32
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$build/alsa"

    # The capture file can be chosen per program through TRIM_CAPTURE_WAV.
    # The plug converts what Wine mixes (32-bit floats) to the 16-bit PCM
    # the file's header names; the file device alone would write the floats.
    cat > "$build/alsa/capture.conf" <<CONF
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
    cat > "$build/alsa/nodevice.conf" <<CONF
</usr/share/alsa/alsa.conf>
pcm.!default {
  type hw
  card 99
}
CONF
    export ALSA_CONFIG_PATH="$build/alsa/capture.conf"
    export TRIM_ALSA_DIR="$build/alsa"

    if [ -z "${TRIM_KEEP_DISPLAY:-}" ]; then
        local n
        for n in $(seq 90 140); do
            [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
        done
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$build/xvfb.log" 2>&1 &
        WINE_ENV_XVFB=$!
        export DISPLAY=":$n"
        local i
        for i in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
    fi

    # Wine's background services inherit the pipes of the program that
    # starts them: start them here with nothing attached.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-env: making a Wine prefix in $WINEPREFIX"
        wine wineboot -i </dev/null >/dev/null 2>&1
        # The first programs to open the sound device in a new prefix race
        # to register it, and some find none: register it once, alone,
        # through the driver the runs will use.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "${WINE_ENV_AUDIO:-alsa}" /f \
            </dev/null >/dev/null 2>&1
        wine dxdiag /t 'C:\windows\temp\wine-env-sound.txt' </dev/null >/dev/null 2>&1 || true
        wineserver -w </dev/null >/dev/null 2>&1
    fi
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1 ||
        { echo "wine-env: wineboot failed in $WINEPREFIX (exit $?)" >&2; return 1; }
    # No debugger: Wine's would wait for an answer that never comes. A crash
    # in any thread then ends the process at once, with the exception code as
    # its exit code and Wine's "Unhandled ..." line on stderr.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /d '' /f </dev/null >/dev/null 2>&1 ||
        { echo "wine-env: could not switch Wine's debugger off in $WINEPREFIX (exit $?)" >&2; return 1; }
    # Wine's sound driver, set every time: the tests capture through ALSA,
    # the demo plays through a PulseAudio server (tools/pulse-env.sh).
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "${WINE_ENV_AUDIO:-alsa}" /f \
        </dev/null >/dev/null 2>&1 ||
        { echo "wine-env: could not choose Wine's sound driver in $WINEPREFIX (exit $?)" >&2; return 1; }
}

wine_env_stop() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [ -n "${WINE_ENV_XVFB:-}" ]; then
        kill "$WINE_ENV_XVFB" 2>/dev/null || true
        wait "$WINE_ENV_XVFB" 2>/dev/null || true
    fi
}
