# Sourced by the project's commands: gives Wine its own prefix under the
# build folder, an X display and the build's ALSA configuration whose default
# device writes everything DirectSound mixes into a 16-bit PCM WAV file (the
# configure step writes it, cmake/test_environment.cmake), then starts one
# Wine server for the whole run. Call wine_env_stop (set as an EXIT trap) to
# end it. WINE_ENV_AUDIO=pulse makes Wine play through PulseAudio instead;
# WINE_ENV_SCREEN sets the display's size (default 1024x768x24).
# A step that fails prints one line naming it and its exit code: callers run
# under set -e, which would otherwise end the run in silence.
#   wine_env_start BUILD_DIR [FOLDER]   BUILD_DIR: a configured build; the
#                                       prefix and the display's files go in
#                                       FOLDER (default BUILD_DIR)
#   wine_env_built BUILD_DIR NAME       prints what the configured build says
#                                       of NAME (its tools.env)
#   wine_env_window TITLE PID           prints the X id of the window titled
#                                       TITLE once it shows, nothing when PID
#                                       ends first

# Runs one step with nothing attached; a failure names it.
wine_env_step() {
    local what=$1 code=0
    shift
    "$@" </dev/null >/dev/null 2>&1 || code=$?
    [ "$code" = 0 ] || echo "wine-env: $what failed (exit $code) in ${WINEPREFIX:-}" >&2
    return "$code"
}

wine_env_built() {
    local value
    value=$(sed -n "s/^$2=//p" "$1/tools.env" 2>/dev/null)
    if [ -z "$value" ]; then
        echo "wine-env: $1 is not configured (no $2 in $1/tools.env): configure it first (cmake --preset default)" >&2
        return 1
    fi
    echo "$value"
}

wine_env_start() {
    local capture folder
    capture=$(wine_env_built "$1" alsa_capture) || return
    folder=${2:-$1}
    mkdir -p "$folder" && folder=$(cd "$folder" && pwd) || { echo "wine-env: cannot make $folder" >&2; return 1; }
    # The same as the build's test_environment.cmake gives each test.
    export WINEPREFIX="$folder/wine"
    export WINEARCH=win32
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export ALSA_CONFIG_PATH=$capture

    # Xvfb picks the display itself (-displayfd): it takes the first number
    # it can listen on, abstract socket included, so a display held by an X
    # server in another root sharing this network is passed over too. It
    # writes the number once it accepts connections.
    if [ -z "${TRIM_KEEP_DISPLAY:-}" ]; then
        local number="$folder/xvfb.display" i
        rm -f "$number"
        Xvfb -displayfd 3 -screen 0 "${WINE_ENV_SCREEN:-1024x768x24}" -nolisten tcp 3>"$number" </dev/null \
            >"$folder/xvfb.log" 2>&1 &
        WINE_ENV_XVFB=$!
        for i in $(seq 1 300); do
            grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null && break
            kill -0 "$WINE_ENV_XVFB" 2>/dev/null || break
            sleep 0.1
        done
        if ! grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; then
            echo "wine-env: no X display could be had: Xvfb gave no display number (see $folder/xvfb.log)" >&2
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

# Waited for until it shows or the program ends: a loaded machine may take a
# minute to start a window in a new prefix; the bound is only for a hang.
wine_env_window() {
    local title=$1 pid=$2 id
    for _ in $(seq 1 1800); do
        id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return; }
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
}

wine_env_stop() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [ -n "${WINE_ENV_XVFB:-}" ]; then
        kill "$WINE_ENV_XVFB" 2>/dev/null || true
        wait "$WINE_ENV_XVFB" 2>/dev/null || true
    fi
}
