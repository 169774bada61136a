#!/usr/bin/env bash
# Whole-process figures of tarmaq-cli on the real-size simulator folder, each
# beside its physical reference, as medians of paired runs:
#   load   `tarmaq-cli airports ZZZZ` less `tarmaq-cli --help`, beside `cat` of
#          the two database files;
#   build  `tarmaq-cli build`, beside `tarmaq-bench-folder read-build` (the bytes
#          the build needs read as cat reads them);
#   memory the peak resident size of the load (less that of --help), beside the
#          size of all_fs_airports.dat;
#   route  `tarmaq-cli route` as a whole process (load and search), beside the
#          load alone: the largest airport of the generated folder (AGDZ, 4,959
#          taxi points), from its first gate to runway 9L. Its random network
#          does not reach the runway (exit 3), so the search runs over every
#          point the gate reaches.
# With a second tarmaq-cli (an earlier build), each round runs both in turn and
# their databases are compared byte for byte.
#
#   tests/bench/whole_process.sh BUILD_DIR [EARLIER_TARMAQ_CLI] [ROUNDS]
#
# BUILD_DIR is a native build (Release) holding tools/tarmaq-cli/tarmaq-cli and
# tarmaq-bench-folder. The folder is generated once under $BENCH_WORK
# (default /tmp/tarmaq-bench-work).
set -euo pipefail
build=$(cd "$1" && pwd)
earlier=${2:-}
rounds=${3:-11}
cli=$build/tools/tarmaq-cli/tarmaq-cli
gen=$build/tarmaq-bench-folder
work=${BENCH_WORK:-/tmp/tarmaq-bench-work}
sim=$work/FS2002
mkdir -p "$work"
[ -f "$sim/scenery.cfg" ] || "$gen" write "$sim" >&2

# Runs a command with its output thrown away; prints "milliseconds peak-kB".
measure() {
  local t0 t1 kb
  t0=$EPOCHREALTIME
  kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
  t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" -v k="$kb" 'BEGIN { printf "%.2f %s\n", (b - a) * 1000, k }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

sides=(now)
[ -n "$earlier" ] && sides+=(before)
declare -A bin=([now]=$cli [before]=$earlier)
for s in "${sides[@]}"; do mkdir -p "$work/app-$s"; "${bin[$s]}" --app "$work/app-$s" build "$sim" >/dev/null 2>&1; done
db=$work/app-now/all_fs_airports.dat
db_mb=$(stat -c %s "$db" | awk '{ printf "%.1f", $1 / 1e6 }')
out=$work/figures
rm -rf "$out" && mkdir -p "$out"
for ((r = 0; r < rounds; r++)); do
  measure cat "$work/app-now/all_fs_airports.dat" "$work/app-now/world_airspaces.lst" | awk '{ print $1 }' >>"$out/cat"
  measure cat /dev/null | awk '{ print $1 }' >>"$out/cat-nothing"
  measure "$gen" read-build "$sim" | awk '{ print $1 }' >>"$out/read-build"
  for s in "${sides[@]}"; do
    read -r help_ms help_kb < <(measure "${bin[$s]}" --help)
    read -r load_ms load_kb < <(measure "${bin[$s]}" --app "$work/app-$s" airports ZZZZ)
    echo "$load_ms $help_ms" | awk '{ print $1 - $2 }' >>"$out/load-$s"
    echo "$load_kb $help_kb" | awk '{ printf "%.1f\n", ($1 - $2) * 1024 / 1e6 }' >>"$out/memory-$s"
    if [ "$s" = now ]; then
      read -r route_ms _ < <(measure "${bin[$s]}" --app "$work/app-$s" route AGDZ "#0" 9L || true)
      echo "$route_ms" >>"$out/route-now"
      echo "$load_ms" >>"$out/route-load"
    fi
    # The last build's file still on its way to the disk would be flushed by this one's.
    sync
    measure "${bin[$s]}" --app "$work/app-$s" build "$sim" | awk '{ print $1 }' >>"$out/build-$s"
  done
  if [ -n "$earlier" ]; then
    cmp "$work/app-now/all_fs_airports.dat" "$work/app-before/all_fs_airports.dat"
    cmp "$work/app-now/world_airspaces.lst" "$work/app-before/world_airspaces.lst"
  fi
done

m() { median <"$out/$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f×", a / b }'; }
echo "| measure | now | the physical reference | ratio |"
echo "|---|---|---|---|"
row() {  # name figure unit reference-text reference-figure
  local cell="$2 $3"
  [ -n "$earlier" ] && cell="$cell (before: $(m "$6-before") $3)"
  echo "| $1 | $cell | $4 | $(ratio "$2" "$5") |"
}
row "normal-start load (\`tarmaq-cli airports ZZZZ\`, less \`--help\`)" "$(m load-now)" ms \
  "\`cat\` of the two files, $(m cat) ms" "$(m cat)" load
row "first-run build (\`tarmaq-cli build\`)" "$(m build-now)" ms \
  "reading the bytes the build needs (marked files whole, 4 bytes of the rest), $(m read-build) ms" "$(m read-build)" build
row "peak memory of the load" "$(m memory-now)" MB "the database file, $db_mb MB" "$db_mb" memory
echo "| taxi route (\`tarmaq-cli route AGDZ '#0' 9L\`, whole process) | $(m route-now) ms | the load alone (with the process), $(m route-load) ms | $(ratio "$(m route-now)" "$(m route-load)") |"
echo "(a cat of nothing takes $(m cat-nothing) ms: the process alone)"
[ -n "$earlier" ] && echo "(medians of $rounds paired rounds; the databases of both were identical byte for byte in every round)" ||
  echo "(medians of $rounds rounds)"
