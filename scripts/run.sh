#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Tarmaq and shows it on its demo data: a
# Flight Simulator 2002 main folder generated from real-world airports.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# The demo runs the 64-bit program; TARMAQ_DEMO_BITS=32 runs the 32-bit one.
demo_bits=${TARMAQ_DEMO_BITS:-64}
case "$demo_bits" in
  32) demo_wine=$TARMAQ_WINE32 ;;
  64) demo_wine=$TARMAQ_WINE64 ;;
  *) echo "TARMAQ_DEMO_BITS is 32 or 64, not $demo_bits" >&2; exit 2 ;;
esac
demo_windows=$(windows_build_dir "$demo_bits")

ensure_packages
mkdir -p "$TARMAQ_BUILD"
if [ "$JOBS" -ge 4 ]; then
  run_side_by_side native build_native windows build_windows windows32 build_windows32
else
  build_native
  build_windows
  build_windows32
fi

log "built: tarmaq.exe for 64-bit Windows (x86_64) and for 32-bit Windows (i686, runs on 64-bit Windows too)"
ls -l "$(windows_build_dir 64)/tarmaq.exe" "$(windows_build_dir 32)/tarmaq.exe" >&2

cli="$TARMAQ_BUILD/native/tools/tarmaq-cli/tarmaq-cli"
demo_sim="$TARMAQ_BUILD/demo/FS2002"
demo_app="$TARMAQ_BUILD/demo-app"

# The demo simulator folder, made afresh from demo/data (no network needed).
log "generating the demo simulator folder $demo_sim"
rm -rf "$TARMAQ_BUILD/demo" "$demo_app"
"$TARMAQ_BUILD/native/demo/generator/tarmaq-demo-gen" "$demo_sim"

# Its database, built as the program's first run builds it. The progress bar
# goes to a log; the counts line is printed.
log "building the demo database in $demo_app"
mkdir -p "$demo_app"
"$cli" --app "$demo_app" build "$demo_sim" 2>"$TARMAQ_BUILD/demo-build.log" || {
  tr '\r' '\n' <"$TARMAQ_BUILD/demo-build.log" | tail -n 20; exit 1; }

# Each region's departure and destination airports, as the airport lists show them.
pairs=$(awk -F, 'NR > 1 { print $(NF - 1) "|" $NF }' "$TARMAQ_ROOT/demo/data/regions.csv" | paste -sd '|')
log "the regions' airport pairs (tarmaq-cli airports):"
"$cli" --app "$demo_app" airports | grep -E "\((${pairs})\)\$"
log "tarmaq-cli airports Seattle:"
"$cli" --app "$demo_app" airports Seattle

# KSEA's runways with their magnetic headings, from the airport's JSON record.
log "KSEA's runways (tarmaq-cli airport KSEA):"
"$cli" --app "$demo_app" airport KSEA |
  grep -o '"PrimaryId":"[^"]*","ReciprocalId":"[^"]*"[^}]*"PrimaryMagHeading":[0-9]*,"ReciprocalMagHeading":[0-9]*' |
  sed -E 's/"PrimaryId":"([^"]*)","ReciprocalId":"([^"]*)".*"PrimaryMagHeading":([0-9]*),"ReciprocalMagHeading":([0-9]*)/  \1\/\2  magnetic \3\/\4/'

# The airspaces GET AIRPORT finds around KSEA and KPDX, counted by class.
log "airspaces around KSEA and KPDX (tarmaq-cli airspaces KSEA KPDX), by class:"
airspaces=$("$cli" --app "$demo_app" airspaces KSEA KPDX)
count_classes() {
  grep -o '"ClassText":"[^"]*"' | sed 's/"ClassText":"//; s/"$//' | sort | uniq -c | sed -E 's/^ *([0-9]+) /    \1  /'
}
echo "  KSEA:"
printf '%s\n' "$airspaces" | sed 's/,"DestinationAirspaces".*//' | count_classes
echo "  KPDX:"
printf '%s\n' "$airspaces" | sed 's/.*"DestinationAirspaces"//' | count_classes

# Two charts as the chart window draws them: the airspaces around the field, then its layout.
charts="$TARMAQ_BUILD/demo-charts"
mkdir -p "$charts"
log "charts as SVG (tarmaq-cli chart), open them in a browser:"
"$cli" --app "$demo_app" chart KSEA KPDX --zoom 24 --svg "$charts/ksea-airspaces.svg"
"$cli" --app "$demo_app" chart KSEA KPDX --zoom 37 --size 1200x900 --svg "$charts/ksea-layout.svg"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  standin_pid=
  stop_standin() {
    if [ -n "$standin_pid" ]; then
      kill "$standin_pid" 2>/dev/null || true
      wait "$standin_pid" 2>/dev/null || true
      standin_pid=
    fi
  }
  trap 'stop_standin; stop_wine' EXIT
  ensure_wineprefix "$demo_windows"
  wine_app="$TARMAQ_BUILD/demo-wine-app"
  rm -rf "$wine_app"
  mkdir -p "$wine_app"
  # The stand-in simulator serves Tarmaq's simulator link (FSUIPC) from a
  # scripted flight: a taxi from gate A 5 at KSEA to runway 16L and a take-off,
  # played again and again. Its small window shows where the aircraft is.
  standin="$demo_windows/tools/standin-sim/tarmaq-standin-sim.exe"
  log "starting the stand-in simulator: a taxi and take-off at KSEA, runway 16L (over and over)"
  "$demo_wine" "$standin" --loop >"$TARMAQ_BUILD/standin-wine.log" 2>&1 </dev/null &
  standin_pid=$!
  # Wine shows the Linux root folder as the drive Z:.
  wine_sim="Z:$(printf '%s' "$demo_sim" | tr '/' '\\')"
  log "starting the $demo_bits-bit tarmaq.exe under Wine in $wine_app (a first run)"
  cat >&2 <<EOF
== In the "Settings" window pick the demo simulator folder:
==     $wine_sim
== (drive Z: in the drive list, then the folders down to FS2002), and press "NEXT STEP --->".
== Tarmaq then builds its database from the demo; pick KSEA (Seattle-Tacoma International
== Airport) as the departure and, for example, KPDX as the destination, and press "GET AIRPORT".
== The chart follows the stand-in's aircraft ("Your Plane"); zoom in with "+" or keypad plus.
EOF
  (cd "$wine_app" && "$demo_wine" "$demo_windows/tarmaq.exe" >"$TARMAQ_BUILD/tarmaq-wine.log" 2>&1 </dev/null)
  stop_standin
else
  log "no display: tarmaq.exe is built; on a machine with a display (DISPLAY set) this script starts it under Wine on the demo folder"
fi
