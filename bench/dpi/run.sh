#!/usr/bin/env bash
# bench/dpi/run.sh [--flips N] [--sweeps M]: the program's private memory over DPI changes.
# Runs kv_dpi_flips.exe under Wine (on a private Xvfb when there is no display): the
# window, the engine, the components and the UI program in one process, sent N changes
# between 96 and 144 DPI and M sweeps through 24 scales from 104 to 288 DPI, each back to 96.
# At each moment it reads the process's anonymous resident memory (RssAnon, from Linux:
# Wine answers private bytes with zero). Ends with one table for docs/performance.md.
# Needs scripts/build first (KV_WINDOWS_BUILD names another Windows build tree).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
build=${KV_WINDOWS_BUILD:-$KV_ROOT/build/windows}
bench=$build/bench/dpi/kv_dpi_flips.exe
[ -f "$bench" ] || { echo "error: $bench is missing; run scripts/build first" >&2; exit 2; }

flips=100
sweeps=3
while [ $# -gt 0 ]; do
  case $1 in
    --flips) flips=$2; shift 2 ;;
    --sweeps) sweeps=$2; shift 2 ;;
    *) echo "usage: $0 [--flips N] [--sweeps M]" >&2; exit 2 ;;
  esac
done

kv_wine_env
kv_ensure_display
trap kv_stop_display EXIT

rss_mb() { awk '/^RssAnon:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo"
out=$(mktemp)
(cd "$(dirname "$bench")" && exec wine "$bench" "$flips" "$sweeps") <&3 >"$out" 2>&1 &
pid=$!
rows=()
seen=0
while kill -0 "$pid" 2>/dev/null; do
  count=$(grep -c '^@ ' "$out" || true)
  if [ "$count" -gt "$seen" ]; then
    moment=$(grep '^@ ' "$out" | sed -n "${count}p" | tr -d '\r' | sed 's/^@ \(.*\) | .*$/\1/')
    rows+=("| $moment | $(rss_mb "$pid") MB |")
    seen=$count
    echo >&3
  fi
  sleep 0.2
done
wait "$pid" || echo "(the benchmark reported a failure)"
grep -v '^@ \|fixme' "$out" | tr -d '\r' || true
exec 3>&-
rm -f "$fifo" "$out"

echo
echo "The program's private memory (RssAnon) over DPI changes, in one process under Wine:"
echo
echo "| | private memory |"
echo "|---|---|"
printf '%s\n' "${rows[@]}"
