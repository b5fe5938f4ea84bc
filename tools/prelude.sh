# Sourced by the scripts in tools/ that build the project and run it under
# Wine, from the project's top folder: the steps they share, written once.
# Sets build to BUILD_DIR (default build). Each step prints what its tools
# print; a script that wants one quiet sends it to /dev/null. Under set -e a
# failing step ends the script with the step's exit code.
#   prelude_install                  installs what is missing (tools/setup.sh)
#   prelude_build [TARGET...]        configures with the usual preset, builds
#                                    the targets (all of them without any)
#   prelude_wine                     starts the Wine environment in $build,
#                                    stopped when the script exits

source tools/wine-env.sh

build=${BUILD_DIR:-build}

prelude_install() {
    bash tools/setup.sh
}

prelude_build() {
    cmake --preset default -B "$build" >/dev/null
    [ $# -eq 0 ] || set -- --target "$@"
    cmake --build "$build" -j "$(nproc)" "$@"
}

prelude_wine() {
    trap wine_env_stop EXIT
    wine_env_start "$build"
}
