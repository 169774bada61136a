#!/usr/bin/env bash
# Whole-process cost of "Declutter Labels" on the command line: `tarmaq-cli
# chart ... --declutter` beside the same chart without it, for the demo's
# busiest airports at the detail levels, as medians of paired runs.
#
#   tests/bench/declutter_chart.sh BUILD_DIR [ROUNDS]
#
# BUILD_DIR is a native build holding tools/tarmaq-cli/tarmaq-cli and
# demo/generator/tarmaq-demo-gen. The demo folder and its database are made
# once under $BENCH_WORK (default /tmp/tarmaq-declutter-work).
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-21}
cli=$build/tools/tarmaq-cli/tarmaq-cli
work=${BENCH_WORK:-/tmp/tarmaq-declutter-work}
mkdir -p "$work"
[ -f "$work/FS2002/scenery.cfg" ] || "$build/demo/generator/tarmaq-demo-gen" "$work/FS2002" >/dev/null
[ -f "$work/app/all_fs_airports.dat" ] || { mkdir -p "$work/app"; "$cli" --app "$work/app" build "$work/FS2002" >/dev/null 2>&1; }

ms() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "| chart | plain | --declutter | ratio |"
echo "|---|---|---|---|"
for icao in KLAX KORD KSEA; do
  for level in 36 40; do
    chart=(--app "$work/app" chart "$icao" --zoom "$level" --size 1280x960 --svg "$work/chart.svg")
    : >"$work/plain"; : >"$work/decluttered"
    for ((r = 0; r < rounds; r++)); do
      ms "$cli" "${chart[@]}" >>"$work/plain"
      ms "$cli" "${chart[@]}" --declutter >>"$work/decluttered"
    done
    p=$(median <"$work/plain"); d=$(median <"$work/decluttered")
    echo "| $icao level $level, 1280x960 | $p ms | $d ms | $(awk -v a="$d" -v b="$p" 'BEGIN { printf "%.2f×", a / b }') |"
  done
done
