#!/usr/bin/env bash
# bench/accessibility/run.sh [--walks N] [--passes P] [--yardstick]: the program's private memory under a
# screen reader. Starts dist/Kestrov-VPN under Wine (on a private Xvfb when there is no
# display), lets kv_msaa_walker.exe walk its MSAA tree from another process N times per
# pass (every object: name, role, state, description, box, children; all let go after each
# walk), and reads the program's anonymous resident memory (RssAnon, from Linux: Wine 8
# answers another process's private bytes with zero) before, after each pass, and after
# the walker has exited. Ends with one table for engine/README.md. With --yardstick it walks
# kv_accessible_yardstick.exe instead, a window whose objects are all the system's: what that
# keeps is the system's share of a walk from another process. Needs scripts/build first
# (KV_WINDOWS_BUILD names another Windows build tree).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
build=${KV_WINDOWS_BUILD:-$KV_ROOT/build/windows}
walker=$build/bench/accessibility/kv_msaa_walker.exe
wmclose=$build/tools/wmclose.exe
program=$KV_ROOT/dist/Kestrov-VPN/Kestrov-VPN.exe
window_class=KestrovVpnHostWindow
title='Кестров VPN · Preview'
name=Kestrov-VPN.exe
walks=100
passes=3
while [ $# -gt 0 ]; do
  case $1 in
    --walks) walks=$2; shift 2 ;;
    --passes) passes=$2; shift 2 ;;
    --yardstick)
      program=$build/bench/accessibility/kv_accessible_yardstick.exe
      window_class=KvAccessibleYardstick
      title='Accessible yardstick'
      name=kv_accessible_yardstick.exe
      shift ;;
    *) echo "usage: $0 [--walks N] [--passes P] [--yardstick]" >&2; exit 2 ;;
  esac
done

for f in "$walker" "$wmclose" "$program"; do
  [ -f "$f" ] || { echo "error: $f is missing; run scripts/build first" >&2; exit 2; }
done

kv_wine_env
kv_ensure_display
trap kv_stop_display EXIT

rss_mb() { awk '/^RssAnon:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

wine "$program" </dev/null >/dev/null 2>&1 &
pid=$!
for ((i = 0; i < 600; i++)); do
  xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 2
rows=("| before any walk | $(rss_mb "$pid") MB |")

# The walker waits on its input between passes while the memory is read.
fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo"
out=$(mktemp)
wine "$walker" --walks "$walks" --passes "$passes" --class "$window_class" <&3 >"$out" 2>&1 &
walker_pid=$!
for ((pass = 1; pass <= passes; pass++)); do
  until grep -q "^pass $pass:" "$out" 2>/dev/null || ! kill -0 "$walker_pid" 2>/dev/null; do sleep 0.2; done
  sleep 1
  rows+=("| after pass $pass ($((pass * walks)) walks) | $(rss_mb "$pid") MB |")
  echo >&3
done
wait "$walker_pid" || echo "(the walker reported a failure)"
sleep 2
rows+=("| after the walker exited | $(rss_mb "$pid") MB |")
tr -d '\r' <"$out"
exec 3>&-
rm -f "$fifo" "$out"

wine "$wmclose" "$window_class" >/dev/null 2>&1 || true
wait "$pid" || true

echo
echo "The program's private memory (RssAnon) under $passes × $walks MSAA walks from another process:"
echo
echo "| | $name |"
echo "|---|---|"
printf '%s\n' "${rows[@]}"
