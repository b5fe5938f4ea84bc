#!/bin/bash
# Installs what building and testing need on Debian 12 or 13: the i386
# architecture, MinGW-w64 (posix threads, for GoogleTest), 32-bit Wine with
# ALSA plugins and its PulseAudio client, GoogleTest's source, Xvfb, Python
# with matplotlib, numpy and pefile, the PulseAudio server the demo plays
# through, and the encoders that make the tests' sound files (sox, ffmpeg,
# espeak-ng), and clang with its sanitizer and libFuzzer runtime for the
# native fuzz targets (clang 14 on Debian 12, clang 19 on Debian 13), and
# chattr (e2fsprogs, not in every minimal Debian 13), with which the tests
# make a folder that refuses every write. Safe to
# run again: it installs only what is missing.
#   bash tools/setup.sh      (as root; otherwise it prints the sudo line)
set -euo pipefail
source "$(dirname "$0")/prelude.sh"
prelude_help "$0" "$@"

packages=(cmake make python3 g++-mingw-w64-i686-posix binutils-mingw-w64-i686
          wine wine32:i386 libasound2-plugins:i386 libpulse0:i386 googletest xvfb xauth
          imagemagick xdotool x11-utils
          zip unzip python3-matplotlib python3-numpy python3-pil python3-pefile pulseaudio pulseaudio-utils
          sox ffmpeg espeak-ng e2fsprogs)
# The runtime is only recommended by clang, and --no-install-recommends
# below leaves it out: named here.
case "$(. /etc/os-release && echo "${VERSION_ID:-}")" in
12) packages+=(clang-14 libclang-rt-14-dev) ;;
*) packages+=(clang-19 libclang-rt-19-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1

if [ ${#missing[@]} -eq 0 ] && [ $need_i386 -eq 0 ]; then
    echo "setup: everything needed is installed"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing: ${missing[*]}${need_i386:+ (and the i386 architecture)}"
    echo "setup: run this once:  sudo bash $0"
    exit 1
fi

if [ $need_i386 -eq 1 ]; then
    echo "setup: adding the i386 architecture"
    dpkg --add-architecture i386
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
echo "setup: done"
