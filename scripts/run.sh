#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Tarmaq and shows it on its demo data.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
mkdir -p "$TARMAQ_BUILD"
build_native
build_windows

log "built:"
ls -l "$TARMAQ_BUILD/windows/tarmaq.exe" >&2
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  trap 'stop_wine' EXIT
  ensure_wineprefix
  app="$TARMAQ_BUILD/demo-app"
  mkdir -p "$app"
  log "starting tarmaq.exe under Wine in $app"
  (cd "$app" && "$TARMAQ_WINE64" "$TARMAQ_BUILD/windows/tarmaq.exe" >"$TARMAQ_BUILD/tarmaq-wine.log" 2>&1 </dev/null)
else
  log "no display: tarmaq.exe is built; start it on a machine with a display (or under Wine with DISPLAY set)"
fi
