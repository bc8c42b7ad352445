#!/usr/bin/env bash
# run_in_virtual_desktop.sh WIDTHxHEIGHT PROGRAM [ARGS...]: runs a Windows test program
# inside a Wine virtual desktop of that size, in a private copy of the project's Wine
# prefix. There the display mode can be changed (ChangeDisplaySettings) as on Windows,
# without touching the X server the other tests share.
set -euo pipefail
size=$1
shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
shared="${KV_WINEPREFIX:-$root/build/wineprefix}"
scratch=$(mktemp -d)
export KV_WINEPREFIX="$scratch/prefix"
# The private prefix's wineserver ends by itself a few seconds after its last program.
trap 'WINEPREFIX="$KV_WINEPREFIX" wineserver -w 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp -a "$shared" "$KV_WINEPREFIX"
"$root/scripts/wine-run" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
"$root/scripts/wine-run" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$size" /f >/dev/null
# The desktop that the first program started is the X screen; end this private prefix's
# server so that the next program starts the virtual one.
WINEPREFIX="$KV_WINEPREFIX" wineserver -k 2>/dev/null || true
WINEPREFIX="$KV_WINEPREFIX" wineserver -w 2>/dev/null || true
"$root/scripts/wine-run" "$@"
