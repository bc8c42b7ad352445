#!/usr/bin/env bash
# bench/startup/run.sh [--runs N] [--idle-seconds S]: dist/Kestrov-VPN beside a minimal
# Win32 program, in one run under Wine (on a private Xvfb when there is no display):
#  1. startup_probe.exe: time from process start to the window shown (median of N starts
#     each), and the Windows-side private bytes and idle processor time where the system
#     gives them (Wine 8 answers zero for another process's private bytes, often also for
#     its processor times);
#  2. the same programs seen from Linux: anonymous resident memory (RssAnon, the private
#     memory Wine's process really holds) after 2 s idle, and user + system time spent
#     over S idle seconds (/proc/PID/stat, 10 ms ticks).
# Needs scripts/build first (KV_WINDOWS_BUILD names another Windows build tree).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
build=${KV_WINDOWS_BUILD:-$KV_ROOT/build/windows}
probe=$build/bench/startup/kv_startup_probe.exe
minimal=$build/bench/startup/kv_minimal_window.exe
wmclose=$build/tools/wmclose.exe
program=$KV_ROOT/dist/Kestrov-VPN/Kestrov-VPN.exe
for f in "$probe" "$minimal" "$wmclose" "$program"; do
  [ -f "$f" ] || { echo "error: $f is missing; run scripts/build first" >&2; exit 2; }
done

runs=5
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
wine "$probe" --runs "$runs" --idle-seconds "$idle" \
  "$(winpath "$program")" KestrovVpnHostWindow "$(winpath "$minimal")" KestrovMinimalWindow \
  </dev/null >"$out" 2>&1 || echo "(the probe reported a failure)"
cat "$out"
rm -f "$out"

# Processor ticks (user + system) of a process; the name field may hold spaces.
cpu_ticks() { local s; s=$(<"/proc/$1/stat"); s=${s##*) }; awk '{print $12 + $13}' <<<"$s"; }

echo
printf '%-24s %14s %16s\n' "seen from Linux" "RssAnon MB" "idle cpu ms"
measure() {  # EXE TITLE CLASS
  wine "$1" </dev/null >/dev/null 2>&1 &
  local pid=$! i
  for ((i = 0; i < 600; i++)); do
    xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 2
  local rss before after
  rss=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status")
  before=$(cpu_ticks "$pid")
  sleep "$idle"
  after=$(cpu_ticks "$pid")
  wine "$wmclose" "$3" >/dev/null 2>&1 || true
  wait "$pid" || true
  local ticks_per_s
  ticks_per_s=$(getconf CLK_TCK)
  printf '%-24s %14s %11d / %ss\n' "$3" "$(awk -v kb="$rss" 'BEGIN { printf "%.1f", kb / 1024 }')" \
    $(((after - before) * 1000 / ticks_per_s)) "$idle"
}
measure "$program" 'Кестров VPN · Preview' KestrovVpnHostWindow
measure "$minimal" 'Minimal window' KestrovMinimalWindow
