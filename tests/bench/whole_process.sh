#!/usr/bin/env bash
# Whole-process figures of tarmaq-cli on generated simulator folders, each
# beside its physical reference, as medians of paired runs:
#   load   `tarmaq-cli airports ZZZZ`, beside `cat` of the two database files,
#          printed both as measured and with the same empty-process cost (a
#          cat of nothing) taken off both sides;
#   build  `tarmaq-cli build`, beside `tarmaq-bench-folder read-build` (the bytes
#          the build needs read as cat reads them);
#   memory the peak resident size of the load (less that of --help), beside the
#          size of all_fs_airports.dat;
#   route  on the real-size folder, `tarmaq-cli route` as a whole process (load
#          and search), beside the load alone: the largest airport of the
#          generated folder (AGDZ, 4,959 taxi points), from its first gate to
#          runway 9L. Its random network does not reach the runway (exit 3), so
#          the search runs over every point the gate reaches.
# With a second tarmaq-cli (an earlier build), each round runs both in turn and
# their databases are compared byte for byte.
#
#   tests/bench/whole_process.sh BUILD_DIR [EARLIER_TARMAQ_CLI] [ROUNDS]
#
# BUILD_DIR is a native build (Release) holding tools/tarmaq-cli/tarmaq-cli and
# tarmaq-bench-folder. BENCH_SHAPES lists the folders as AIRPORTS:LARGE (large
# airports have a full taxiway network); by default the real-size folder
# (24,000 airports, 300 large, a 45 MB database) and one of real-world airport
# sizes (16,000 airports, 30 large, an 8 MB database). Each is generated once
# under $BENCH_WORK (default /tmp/tarmaq-bench-work).
set -euo pipefail
build=$(cd "$1" && pwd)
earlier=${2:-}
rounds=${3:-11}
shapes=${BENCH_SHAPES:-24000:300 16000:30}
cli=$build/tools/tarmaq-cli/tarmaq-cli
gen=$build/tarmaq-bench-folder
work=${BENCH_WORK:-/tmp/tarmaq-bench-work}
mkdir -p "$work"

# Runs a command with its output thrown away; prints "milliseconds peak-kB".
measure() {
  local t0 t1 kb
  t0=$EPOCHREALTIME
  kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
  t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" -v k="$kb" 'BEGIN { printf "%.2f %s\n", (b - a) * 1000, k }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
less() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; }

sides=(now)
[ -n "$earlier" ] && sides+=(before)
declare -A bin=([now]=$cli [before]=$earlier)

echo "| measure | now | the physical reference | ratio |"
echo "|---|---|---|---|"
for shape in $shapes; do
  airports=${shape%%:*} large=${shape##*:}
  # The real-size folder keeps the name earlier runs gave it.
  if [ "$shape" = 24000:300 ]; then sim=$work/FS2002; else sim=$work/FS2002-$airports-$large; fi
  [ -f "$sim/scenery.cfg" ] || "$gen" write "$sim" "$airports" "$large" >&2
  tag=$(basename "$sim")
  for s in "${sides[@]}"; do
    mkdir -p "$work/app-$tag-$s"
    "${bin[$s]}" --app "$work/app-$tag-$s" build "$sim" >/dev/null 2>&1
  done
  app=$work/app-$tag-now
  db_mb=$(stat -c %s "$app/all_fs_airports.dat" | awk '{ printf "%.1f", $1 / 1e6 }')
  out=$work/figures-$tag
  rm -rf "$out" && mkdir -p "$out"
  for ((r = 0; r < rounds; r++)); do
    measure cat "$app/all_fs_airports.dat" "$app/world_airspaces.lst" | awk '{ print $1 }' >>"$out/cat"
    measure cat /dev/null | awk '{ print $1 }' >>"$out/cat-nothing"
    measure "$gen" read-build "$sim" | awk '{ print $1 }' >>"$out/read-build"
    for s in "${sides[@]}"; do
      read -r help_ms help_kb < <(measure "${bin[$s]}" --help)
      read -r load_ms load_kb < <(measure "${bin[$s]}" --app "$work/app-$tag-$s" airports ZZZZ)
      echo "$load_ms" >>"$out/load-$s"
      echo "$help_ms" >>"$out/help-$s"
      echo "$load_kb $help_kb" | awk '{ printf "%.1f\n", ($1 - $2) * 1024 / 1e6 }' >>"$out/memory-$s"
      if [ "$s" = now ] && [ "$shape" = 24000:300 ]; then
        read -r route_ms _ < <(measure "${bin[$s]}" --app "$work/app-$tag-$s" route AGDZ "#0" 9L || true)
        echo "$route_ms" >>"$out/route-now"
        echo "$load_ms" >>"$out/route-load"
      fi
      # The last build's file still on its way to the disk would be flushed by this one's.
      sync
      measure "${bin[$s]}" --app "$work/app-$tag-$s" build "$sim" | awk '{ print $1 }' >>"$out/build-$s"
    done
    if [ -n "$earlier" ]; then
      cmp "$app/all_fs_airports.dat" "$work/app-$tag-before/all_fs_airports.dat"
      cmp "$app/world_airspaces.lst" "$work/app-$tag-before/world_airspaces.lst"
    fi
  done

  # Without an earlier build its figures are missing, and say nothing.
  m() { if [ -f "$out/$1" ]; then median <"$out/$1"; fi; }
  before() { [ -n "$earlier" ] && echo " (before: $1)" || true; }
  empty=$(m cat-nothing)
  cat_ms=$(m cat)
  load=$(m load-now)
  where="$airports airports, $db_mb MB database"
  echo "| normal-start load (\`tarmaq-cli airports ZZZZ\`), $where | $load ms$(before "$(m load-before) ms, $(ratio "$(m load-before)" "$cat_ms")") | \`cat\` of the two files, $cat_ms ms | $(ratio "$load" "$cat_ms") |"
  echo "| the same less the empty process ($empty ms, a \`cat\` of nothing) on both sides | $(less "$load" "$empty") ms$(before "$(less "$(m load-before)" "$empty") ms, $(ratio "$(less "$(m load-before)" "$empty")" "$(less "$cat_ms" "$empty")")") | $(less "$cat_ms" "$empty") ms | $(ratio "$(less "$load" "$empty")" "$(less "$cat_ms" "$empty")") |"
  echo "| first-run build (\`tarmaq-cli build\`), $where | $(m build-now) ms$(before "$(m build-before) ms") | reading the bytes the build needs (marked files whole, 4 bytes of the rest), $(m read-build) ms | $(ratio "$(m build-now)" "$(m read-build)") |"
  echo "| peak memory of the load (less that of \`--help\`), $where | $(m memory-now) MB$(before "$(m memory-before) MB") | the database file, $db_mb MB | $(ratio "$(m memory-now)" "$db_mb") |"
  echo "| (the program's own start, \`tarmaq-cli --help\`) | $(m help-now) ms$(before "$(m help-before) ms") | a \`cat\` of nothing, $empty ms | $(ratio "$(m help-now)" "$empty") |"
  if [ -f "$out/route-now" ]; then
    echo "| taxi route (\`tarmaq-cli route AGDZ '#0' 9L\`, whole process), $where | $(m route-now) ms | the load alone (with the process), $(m route-load) ms | $(ratio "$(m route-now)" "$(m route-load)") |"
  fi
done
[ -n "$earlier" ] && echo "(medians of $rounds paired rounds; the databases of both were identical byte for byte in every round)" ||
  echo "(medians of $rounds rounds)"
