# Sourced by the demo: a PulseAudio server of the run's own, with a null sink
# whose monitor is recorded at the sink's real clock. It needs no user
# session and no D-Bus, runs as whoever starts it (root included), keeps its
# runtime folder and socket under the build folder, and ends with
# pulse_env_stop. Wine plays through it once the caller sets WINE_ENV_AUDIO=pulse
# before wine_env_start.
#   pulse_env_start BUILD_DIR        start the server, export PULSE_SERVER
#   pulse_record_start FILE.wav      record the sink until pulse_record_stop;
#                                    FILE.wav.start gets its first frame's time
#   pulse_record_stop
#   pulse_env_stop
#   pulse_desktop_server             print the desktop's server, if one runs

PULSE_ENV_SINK=trim_sound

pulse_env_start() {
    local build
    build=$(cd "$1" && pwd)
    PULSE_ENV_DIR="$build/pulse"
    if ! command -v pulseaudio >/dev/null || ! command -v pacat >/dev/null; then
        echo "pulse-env: no PulseAudio server here: install pulseaudio and pulseaudio-utils (bash tools/setup.sh)" >&2
        return 1
    fi
    # Wine's pulse driver is a 32-bit client of the server.
    if [ ! -e /usr/lib/i386-linux-gnu/libpulse.so.0 ]; then
        echo "pulse-env: Wine cannot reach a PulseAudio server: install libpulse0:i386 (bash tools/setup.sh)" >&2
        return 1
    fi
    rm -rf "$PULSE_ENV_DIR"
    mkdir -p "$PULSE_ENV_DIR/runtime" "$PULSE_ENV_DIR/state"
    chmod 700 "$PULSE_ENV_DIR/runtime"
    # The sink's format is the one recorded, so the server converts nothing
    # between the sink and the file.
    cat > "$PULSE_ENV_DIR/server.pa" <<PA
load-module module-null-sink sink_name=$PULSE_ENV_SINK rate=48000 channels=2 format=s16le
load-module module-native-protocol-unix auth-anonymous=1 socket=$PULSE_ENV_DIR/native
set-default-sink $PULSE_ENV_SINK
PA
    # Its own folders, not the user's: a desktop's server is left alone.
    export XDG_RUNTIME_DIR="$PULSE_ENV_DIR/runtime"
    export PULSE_RUNTIME_PATH="$PULSE_ENV_DIR/runtime"
    export PULSE_STATE_PATH="$PULSE_ENV_DIR/state"
    export PULSE_COOKIE="$PULSE_ENV_DIR/state/cookie"
    export PULSE_SERVER="unix:$PULSE_ENV_DIR/native"
    pulseaudio -n -F "$PULSE_ENV_DIR/server.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --log-target=file:"$PULSE_ENV_DIR/server.log" \
        </dev/null >/dev/null 2>&1 &
    PULSE_ENV_PID=$!
    local i
    for i in $(seq 1 50); do
        pactl info </dev/null >/dev/null 2>&1 && return 0
        kill -0 "$PULSE_ENV_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "pulse-env: the PulseAudio server did not start (see $PULSE_ENV_DIR/server.log; it comes with the packages pulseaudio and pulseaudio-utils: bash tools/setup.sh)" >&2
    pulse_env_stop
    return 1
}

pulse_record_start() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    rm -f "$1.start"
    /usr/bin/python3 "$here/record_sink.py" --device "$PULSE_ENV_SINK.monitor" --start-file "$1.start" "$1" \
        </dev/null &
    PULSE_RECORD_PID=$!
    # Start the run only once frames arrive: the recording then covers it.
    local i
    for i in $(seq 1 100); do
        [ -s "$1.start" ] && return 0
        kill -0 "$PULSE_RECORD_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "pulse-env: nothing arrives from $PULSE_ENV_SINK.monitor" >&2
    pulse_record_stop
    return 1
}

pulse_record_stop() {
    local status=0
    if [ -n "${PULSE_RECORD_PID:-}" ]; then
        kill -TERM "$PULSE_RECORD_PID" 2>/dev/null || true
        wait "$PULSE_RECORD_PID" || status=$?
        PULSE_RECORD_PID=
    fi
    return $status
}

pulse_env_stop() {
    pulse_record_stop || true
    if [ -n "${PULSE_ENV_PID:-}" ]; then
        kill -TERM "$PULSE_ENV_PID" 2>/dev/null || true
        wait "$PULSE_ENV_PID" 2>/dev/null || true
        PULSE_ENV_PID=
    fi
}

# A desktop's sound server (PulseAudio, or PipeWire's pulse service) answers
# on the user's runtime folder; prints its address, or nothing.
pulse_desktop_server() {
    local runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
    if [ -n "${PULSE_SERVER:-}" ] && pactl info </dev/null >/dev/null 2>&1; then
        echo "$PULSE_SERVER"
    elif [ -S "$runtime/pulse/native" ] && PULSE_SERVER="unix:$runtime/pulse/native" pactl info \
            </dev/null >/dev/null 2>&1; then
        echo "unix:$runtime/pulse/native"
    fi
}
