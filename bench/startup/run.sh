#!/usr/bin/env bash
# bench/startup/run.sh [--runs N] [--idle-seconds S]: start-up time, private memory and
# idle processor time of dist/Kestrov-VPN beside a minimal Win32 program, in one run under
# Wine (private Xvfb without a display). Needs scripts/build first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench=$root/build/windows/bench/startup
program=$root/dist/Kestrov-VPN/Kestrov-VPN.exe
for f in "$bench/kv_startup_probe.exe" "$bench/kv_minimal_window.exe" "$program"; do
  [ -f "$f" ] || { echo "error: $f is missing; run scripts/build first" >&2; exit 2; }
done
winpath() { printf 'Z:%s' "${1//\//\\}"; }
"$root/scripts/wine-run" "$bench/kv_startup_probe.exe" "$@" \
  "$(winpath "$program")" KestrovVpnHostWindow \
  "$(winpath "$bench/kv_minimal_window.exe")" KestrovMinimalWindow
