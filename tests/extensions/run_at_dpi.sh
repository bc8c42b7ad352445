#!/usr/bin/env bash
# run_at_dpi.sh DPI PROGRAM [ARGS...]: runs a Windows test program with the display scaled
# to DPI (HKCU\Control Panel\Desktop LogPixels) in a private copy of the project's Wine
# prefix, so that the shared prefix and the tests using it at the same time never see
# the change. Wine reads LogPixels when a process starts.
set -euo pipefail
dpi=$1
shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
shared="${KV_WINEPREFIX:-$root/build/wineprefix}"
scratch=$(mktemp -d)
export KV_WINEPREFIX="$scratch/prefix"
# The private prefix's wineserver ends by itself a few seconds after its last program.
trap 'WINEPREFIX="$KV_WINEPREFIX" wineserver -w 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp -a "$shared" "$KV_WINEPREFIX"
"$root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$root/scripts/wine-run" "$@"
