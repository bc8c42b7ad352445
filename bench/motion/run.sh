#!/usr/bin/env bash
# bench/motion/run.sh [--runs N]: kv_motion_bench under Wine (on a private Xvfb when there
# is no display) with the Windows build's engine and UI program. Prints one table for
# docs/performance.md: the frames each transition made, the most within 100 ms, and the
# processor time.
# KV_WINDOWS_BUILD names another Windows build tree; KV_MOTION_BENCH and KV_MOTION_DATA
# another bench and data folder (an older build's, to compare).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
build=${KV_WINDOWS_BUILD:-$KV_ROOT/build/windows}
bench=${KV_MOTION_BENCH:-$build/bin/kv_motion_bench.exe}
data=${KV_MOTION_DATA:-$build/data}
[ -f "$bench" ] || { echo "error: $bench is missing; build the Windows preset first" >&2; exit 2; }
[ -d "$data" ] || { echo "error: $data is missing" >&2; exit 2; }

runs=5
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N]" >&2; exit 2 ;;
  esac
done

kv_wine_env
kv_ensure_display
trap kv_stop_display EXIT
# Output through a file: Wine's helper processes would hold a pipe open after the bench.
out=$(mktemp)
wine "$bench" --runs "$runs" "Z:${data//\//\\}" </dev/null >"$out" 2>&1 || echo "(the bench reported a failure)"
tr -d '\r' <"$out"
rm -f "$out"
