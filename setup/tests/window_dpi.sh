#!/bin/bash
# The setup window's layout at another DPI (144 or 192: 150 or 200 %): its
# layout tests run in a Wine prefix of their own whose LogPixels says that
# DPI (Wine reads it when its server starts), on a display of their own
# large enough for the window at 200 %, with a server of their own that
# ends with the test.
#   window_dpi.sh BUILD_DIR WINDOW_TESTS_EXE DPI
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: window_dpi.sh BUILD_DIR WINDOW_TESTS_EXE DPI" >&2; exit 2; }
build=$1 tests=$2 dpi=$3
source "$(dirname "$0")/../../tools/wine-env.sh"
folder=$build/window_dpi/$dpi
unset TRIM_KEEP_DISPLAY
export WINE_ENV_SCREEN=2048x1536x24
trap wine_env_stop EXIT
wine_env_start "$build" "$folder"
wine_env_step "setting LogPixels to $dpi" \
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
wineserver -k </dev/null >/dev/null 2>&1 || true
wineserver -w </dev/null >/dev/null 2>&1 || true
TRIM_KEEP_DISPLAY=1 wine_env_start "$build" "$folder"
cd "$folder"
SETUP_WINDOW_DPI=$dpi wine "$tests" \
    --gtest_filter='SetupWindow.ControlsStayInsideAndApartWhenTheWindowGrows:SetupWindow.HasTheSystemsLookOfCommonControls6:SetupWindow.EachControlsTextFitsItInGermanAndEnglish'
