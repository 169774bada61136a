#!/usr/bin/env bash
# The window's normal start on the real-size database (24,000 airports): the
# real tarmaq.exe under Wine, from its launch to "Done" in the selection
# window, less the fixed timers (the 3 s splash and the 1 s first tick), as
# the median of START_ROUNDS starts (default 5). tarmaq_wine_bench.exe drives
# it; a first run builds the database once under $BENCH_WORK (default
# /tmp/tarmaq-bench-work).
#
#   tests/bench/window_start.sh WINDOWS_BUILD_DIR [OTHER_TARMAQ_EXE...]
#
# Other programs (an earlier build, say) start in turn with this build's on
# the same database.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
build=$(cd "$1" && pwd)
shift
exes=$build/tarmaq.exe
for other in "$@"; do exes="$exes|$(cd "$(dirname "$other")" && pwd)/$(basename "$other")"; done
work=${BENCH_WORK:-/tmp/tarmaq-bench-work}
pe=$(od -An -t u4 -j 60 -N 4 "$build/tarmaq.exe" | tr -d ' ')
bits=64
[ "$(od -An -t x2 -j $((pe + 24)) -N 2 "$build/tarmaq.exe" | tr -d ' ')" = 010b ] && bits=32
prefix=$work/start-prefix-$bits
mkdir -p "$work"
trap 'stop_display; WINEPREFIX=$prefix "$TARMAQ_WINESERVER" -k >/dev/null 2>&1 || true' EXIT
start_display
log=$work/start-driver-$bits.log
WINEPREFIX=$prefix DISPLAY=$TARMAQ_DISPLAY TARMAQ_START_APP=$work/start-app-$bits TARMAQ_START_EXES=$exes \
  TARMAQ_START_ROUNDS=${START_ROUNDS:-5} "$build/wine-run.sh" "$build/tarmaq_wine_bench.exe" \
  --gtest_filter="WindowStart.*" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
median() { tr ' ' '\n' | sort -n | awk 'NF { v[++n] = $1 } END { print (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }'; }
echo "Launch to \"Done\" less the 4 s of fixed timers, $bits-bit tarmaq.exe under Wine, 24,000 airports (median of ${START_ROUNDS:-5}):"
n=0
IFS='|' read -r -a programs <<<"$exes"
for program in "${programs[@]}"; do
  n=$((n + 1))
  times=$(tr -d '\r' <"$log" | grep '^start-ms ' | sed -n "${n}p" | cut -d' ' -f3-)
  echo "- $program: $(echo "$times" | median | awk '{ print $1 - 4000 }') ms (starts: $times ms)"
done
