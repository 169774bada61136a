#!/usr/bin/env bash
# The CPU cost of the live chart: the real tarmaq.exe under Wine against the
# stand-in simulator, its chart held refreshing and paused at zoom levels 9
# and 40 (tarmaq_wine_bench.exe drives it), each state for CPU_SECONDS
# (default 60). Read from outside, from the Linux side: the CPU time (user +
# system, all threads) of the tarmaq.exe process, and of the prefix's
# wineserver, which does the work of the program's requests (and of the
# driver's and the stand-in's, which ask little while a state is measured).
# Prints seconds of CPU per minute.
#
#   tests/bench/chart_cpu.sh WINDOWS_BUILD_DIR [EARLIER_TARMAQ_EXE]
#
# With an earlier tarmaq.exe both run side by side, each in a Wine prefix and
# on an X display of its own, so the two are measured over the same minutes.
# The prefixes are made once under $BENCH_WORK (default /tmp/tarmaq-bench-work).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
build=$(cd "$1" && pwd)
earlier=${2:-}
[ -z "$earlier" ] || earlier=$(cd "$(dirname "$earlier")" && pwd)/$(basename "$earlier")
seconds=${CPU_SECONDS:-60}
work=${BENCH_WORK:-/tmp/tarmaq-bench-work}
# The word size from the program's PE header: its optional header's magic
# is 0x10b for 32-bit, 0x20b for 64-bit.
pe=$(od -An -t u4 -j 60 -N 4 "$build/tarmaq.exe" | tr -d ' ')
bits=64
[ "$(od -An -t x2 -j $((pe + 24)) -N 2 "$build/tarmaq.exe" | tr -d ' ')" = 010b ] && bits=32
ticks=$(getconf CLK_TCK)
mkdir -p "$work"
trap 'stop_display' EXIT

# The first process whose command line holds pattern and whose environment
# names the prefix.
find_pid() {  # prefix pattern
  local d
  for d in /proc/[0-9]*; do
    { tr '\0' ' ' <"$d/cmdline"; } 2>/dev/null | grep -q -- "$2" || continue
    { tr '\0' '\n' <"$d/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$1" || continue
    basename "$d"
    return 0
  done
  return 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# One side: drives its program through the four states and writes one line
# per state, "name|program seconds per minute|wineserver seconds per minute".
run_side() {  # side exe display
  local side=$1 exe=$2 display=$3
  local prefix=$work/cpu-prefix-$bits-$side sync=$work/cpu-sync-$bits-$side out=$work/cpu-$bits-$side
  rm -rf "$sync" && mkdir -p "$sync"
  : >"$out"
  local env=(WINEPREFIX="$prefix" DISPLAY="$display" TARMAQ_CPU_SYNC="$sync")
  [ -n "$exe" ] && env+=(TARMAQ_EXE="$exe")
  env "${env[@]}" "$build/wine-run.sh" "$build/tarmaq_wine_bench.exe" --gtest_filter="ChartCpu.*" >"$work/cpu-driver-$bits-$side.log" 2>&1 &
  local driver=$! n pid server p0 s0 p1 s1
  for n in 1 2 3 4; do
    while [ ! -f "$sync/phase-$n" ]; do
      kill -0 "$driver" 2>/dev/null || { echo "the driver of $side ended early:" >&2; cat "$work/cpu-driver-$bits-$side.log" >&2; return 1; }
      sleep 0.5
    done
    sleep 2  # let the state settle
    pid=$(find_pid "$prefix" 'tarmaq.exe') || { echo "no tarmaq.exe process for $side" >&2; return 1; }
    server=$(find_pid "$prefix" 'wineserver') || { echo "no wineserver for $side" >&2; return 1; }
    p0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server")
    sleep "$seconds"
    p1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server")
    awk -v name="$(cat "$sync/phase-$n")" -v p="$((p1 - p0))" -v s="$((s1 - s0))" -v hz="$ticks" -v t="$seconds" \
      'BEGIN { printf "%s|%.2f|%.2f\n", name, p / hz * 60 / t, s / hz * 60 / t }' >>"$out"
    touch "$sync/done-$n"
  done
  wait "$driver" || { echo "the driver of $side failed:" >&2; cat "$work/cpu-driver-$bits-$side.log" >&2; return 1; }
}

sides=(now)
[ -n "$earlier" ] && sides+=(before)
declare -A exe=([now]="" [before]=$earlier)
pids=()
for s in "${sides[@]}"; do
  start_display
  run_side "$s" "${exe[$s]}" "$TARMAQ_DISPLAY" &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
for s in "${sides[@]}"; do WINEPREFIX=$work/cpu-prefix-$bits-$s "$TARMAQ_WINESERVER" -k >/dev/null 2>&1 || true; done
[ "$failed" = 0 ] || exit 1

echo "CPU seconds per minute of the live chart, $bits-bit tarmaq.exe under Wine (${seconds} s per state):"
if [ -n "$earlier" ]; then
  echo "| state | tarmaq.exe | with its wineserver | earlier build: tarmaq.exe | earlier: with its wineserver |"
  echo "|---|---|---|---|---|"
  paste -d'|' "$work/cpu-$bits-now" "$work/cpu-$bits-before" |
    awk -F'|' '{ printf "| %s | %.2f s | %.2f s | %.2f s | %.2f s |\n", $1, $2, $2 + $3, $5, $5 + $6 }'
else
  echo "| state | tarmaq.exe | with its wineserver |"
  echo "|---|---|---|"
  awk -F'|' '{ printf "| %s | %.2f s | %.2f s |\n", $1, $2, $2 + $3 }' "$work/cpu-$bits-now"
fi
