# Sourced by the scripts in tools/, from the project's top folder: the steps
# they share, written once. Sets build to BUILD_DIR (default build). Each
# step prints what its tools print; a script that wants one quiet sends it
# to /dev/null. Under set -e a failing step ends the script with the step's
# exit code.
#   prelude_help SCRIPT [ARG...]     with -h or --help first, prints SCRIPT's
#                                    opening comment and exits 0
#   prelude_numbers SCRIPT MOST [ARG...]
#                                    exits 2, saying so, unless there are at
#                                    most MOST arguments, each a whole number
#   prelude_install                  installs what is missing (tools/setup.sh)
#   prelude_build [TARGET...]        configures with the usual preset, builds
#                                    the targets (all of them without any)
#   prelude_built NAME               prints what the configured build says of
#                                    NAME (its tools.env: default_sound,
#                                    alsa_dir, alsa_capture, alsa_null)
#   prelude_wine                     starts the Wine environment in $build,
#                                    stopped when the script exits
#   prelude_run CAPTURE PROGRAM [ARG...]
#                                    runs PROGRAM under Wine, what DirectSound
#                                    mixes captured in the build's alsa/CAPTURE,
#                                    its output with Unix line ends

source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

build=${BUILD_DIR:-build}

# The opening comment: the lines after the first up to the first that is not
# a comment.
prelude_help() {
    case "${2:-}" in
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$1"
        exit 0
        ;;
    esac
}

prelude_numbers() {
    local script=${1##*/} most=$2 arg
    shift 2
    if [ $# -gt "$most" ]; then
        echo "$script: at most $most arguments (see --help)" >&2
        exit 2
    fi
    for arg; do
        case "$arg" in
        '' | *[!0-9]*) echo "$script: $arg is not a whole number (see --help)" >&2; exit 2 ;;
        esac
    done
}

prelude_install() {
    bash tools/setup.sh
}

prelude_build() {
    cmake --preset default -B "$build" >/dev/null
    [ $# -eq 0 ] || set -- --target "$@"
    cmake --build "$build" -j "$(nproc)" "$@"
}

prelude_built() {
    wine_env_built "$build" "$1"
}

prelude_wine() {
    trap wine_env_stop EXIT
    wine_env_start "$build"
}

prelude_run() {
    local capture
    capture="$(prelude_built alsa_dir)/$1" || return
    shift
    TRIM_CAPTURE_WAV=$capture wine "$@" | tr -d '\r'
}
