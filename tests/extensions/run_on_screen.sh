#!/usr/bin/env bash
# run_on_screen.sh WIDTHxHEIGHT DPI [--work-area X,Y,WIDTH,HEIGHT] PROGRAM [ARGS...]: runs a
# Windows test program on a screen of its own: a private Xvfb of that size, the display
# scaled to DPI (HKCU\Control Panel\Desktop LogPixels) in a private copy of the project's
# Wine prefix, and, with --work-area, less of the screen left to windows, as a taskbar
# would leave. Wine takes the work area from the X root window's _NET_WORKAREA, which a
# desktop's panel sets, when its server starts; SPI_SETWORKAREA changes only the calling
# process's answer under Wine 8. Nothing here touches the display or the prefix the other
# tests share.
set -euo pipefail
size=$1
dpi=$2
shift 2
work_area=""
if [ "${1:-}" = "--work-area" ]; then
  work_area=$2
  shift 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
shared="${KV_WINEPREFIX:-$root/build/wineprefix}"
scratch=$(mktemp -d)
export KV_WINEPREFIX="$scratch/prefix"

# -noreset: the server keeps the root window's properties when its last client goes.
# -displayfd: the server picks a free display number and says which.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
trap 'WINEPREFIX="$KV_WINEPREFIX" wineserver -k 2>/dev/null || true; WINEPREFIX="$KV_WINEPREFIX" wineserver -w 2>/dev/null || true
      kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 1 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "error: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"
if [ -n "$work_area" ]; then
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "${work_area//,/, }"
fi

cp -a "$shared" "$KV_WINEPREFIX"
"$root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$root/scripts/wine-run" "$@"
