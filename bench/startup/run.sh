#!/usr/bin/env bash
# bench/startup/run.sh [--runs N] [--idle-seconds S]: dist/Kestrov-VPN beside two
# yardsticks, in one run under Wine (on a private Xvfb when there is no display):
#   minimal  registers a class and shows one window (minimal_window.cpp);
#   floor    the minimal one plus what the design needs before a first frame: a COM
#            single-threaded apartment and a child view window painted from a 32-bit DIB
#            (floor_window.cpp).
#  1. startup_probe.exe starts the three in turn, N times each, and times process start to
#     window shown (medians);
#  2. the same programs seen from Linux: anonymous resident memory (RssAnon, the private
#     memory Wine's process really holds; Wine 8 answers another process's private bytes
#     with zero) after 2 s idle, and user + system time spent over S idle seconds
#     (/proc/PID/stat, 10 ms ticks).
# Ends with one table for docs/performance.md. Needs scripts/build first (KV_WINDOWS_BUILD names
# another Windows build tree; KV_PROGRAM another Kestrov-VPN.exe, an older build's to compare).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
build=${KV_WINDOWS_BUILD:-$KV_ROOT/build/windows}
probe=$build/bench/startup/kv_startup_probe.exe
minimal=$build/bench/startup/kv_minimal_window.exe
floor=$build/bench/startup/kv_floor_window.exe
wmclose=$build/tools/wmclose.exe
program=${KV_PROGRAM:-$KV_ROOT/dist/Kestrov-VPN/Kestrov-VPN.exe}
for f in "$probe" "$minimal" "$floor" "$wmclose" "$program"; do
  [ -f "$f" ] || { echo "error: $f is missing; run scripts/build first" >&2; exit 2; }
done

runs=7
idle=10
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--idle-seconds S]" >&2; exit 2 ;;
  esac
done

kv_wine_env
kv_ensure_display
trap kv_stop_display EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Output through a file: Wine's helper processes would hold a pipe open after the probe.
out=$(mktemp)
# The probe's own idle span is short: Wine rarely answers its processor times (step 2 does).
wine "$probe" --runs "$runs" --idle-seconds 1 \
  "$(winpath "$program")" KestrovVpnHostWindow "$(winpath "$floor")" KestrovFloorWindow \
  "$(winpath "$minimal")" KestrovMinimalWindow </dev/null >"$out" 2>&1 || echo "(the probe reported a failure)"
tr -d '\r' <"$out"
declare -A shown
while read -r _ class ms _; do shown[$class]=$ms; done < <(tr -d '\r' <"$out" | grep '^median ')
rm -f "$out"

# Processor ticks (user + system) of a process; the name field may hold spaces.
cpu_ticks() { local s; s=$(<"/proc/$1/stat"); s=${s##*) }; awk '{print $12 + $13}' <<<"$s"; }

declare -A rss_mb idle_ms
measure() {  # EXE TITLE CLASS
  wine "$1" </dev/null >/dev/null 2>&1 &
  local pid=$! i
  for ((i = 0; i < 600; i++)); do
    xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && break
    sleep 0.1
  done
  # Idle with the pointer off the window: resting over it, Wine polls it every 400 ms with
  # WM_NCHITTEST to emulate the leave notification the view asks for (TrackMouseEvent),
  # about 1 ms a second, which Windows does not spend and the yardsticks do not ask for.
  xdotool mousemove 0 0
  sleep 2
  local rss before after
  rss=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status")
  before=$(cpu_ticks "$pid")
  sleep "$idle"
  after=$(cpu_ticks "$pid")
  wine "$wmclose" "$3" >/dev/null 2>&1 || true
  wait "$pid" || true
  rss_mb[$3]=$(awk -v kb="$rss" 'BEGIN { printf "%.1f", kb / 1024 }')
  idle_ms[$3]=$(((after - before) * 1000 / $(getconf CLK_TCK)))
}
measure "$program" 'Кестров VPN · Preview' KestrovVpnHostWindow
measure "$floor" 'Floor window' KestrovFloorWindow
measure "$minimal" 'Minimal window' KestrovMinimalWindow

# The table: medians of the probe's starts, memory and idle time from Linux.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f×", a / b; else printf "n/a" }'; }
more() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f MB", a - b }'; }
p=KestrovVpnHostWindow f=KestrovFloorWindow m=KestrovMinimalWindow
echo
echo "Median of $runs starts each, interleaved; memory and idle time from Linux:"
echo
echo "| | Kestrov-VPN.exe | floor program | minimal program |"
echo "|---|---|---|---|"
echo "| process start to window shown | ${shown[$p]:-n/a} ms | ${shown[$f]:-n/a} ms | ${shown[$m]:-n/a} ms |"
echo "| program ÷ yardstick | | $(ratio "${shown[$p]}" "${shown[$f]}") | $(ratio "${shown[$p]}" "${shown[$m]}") |"
echo "| private memory (RssAnon), idle after showing | ${rss_mb[$p]} MB | ${rss_mb[$f]} MB | ${rss_mb[$m]} MB |"
echo "| program − yardstick | | $(more "${rss_mb[$p]}" "${rss_mb[$f]}") | $(more "${rss_mb[$p]}" "${rss_mb[$m]}") |"
echo "| processor time over $idle s idle | ${idle_ms[$p]} ms | ${idle_ms[$f]} ms | ${idle_ms[$m]} ms |"
