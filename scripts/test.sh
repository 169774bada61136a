#!/usr/bin/env bash
# Sets up a Debian 12 machine and runs every test: native unit tests, the same
# tests under sanitizers, the fuzz targets for a bounded time, and the Windows
# tests under Wine on an X display.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
mkdir -p "$TARMAQ_BUILD"
trap 'stop_wine; stop_display' EXIT

build_native
build_windows
build_sanitize

log "native tests"
ctest --test-dir "$TARMAQ_BUILD/native" -j "$JOBS" --output-on-failure

log "sanitizer tests"
ctest --test-dir "$TARMAQ_BUILD/sanitize" -j "$JOBS" --output-on-failure

fuzz_seconds=${FUZZ_SECONDS:-30}
corpus="$TARMAQ_BUILD/sanitize/fuzz-corpus"
for fuzzer in "$TARMAQ_BUILD"/sanitize/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  mkdir -p "$corpus/$name"
  log "fuzzing $name for ${fuzz_seconds}s"
  # Each target writes its seeds (made by the testing/ writer) into its corpus folder first.
  TARMAQ_FUZZ_SEED_DIR="$corpus/$name" "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$corpus/$name" >"$TARMAQ_BUILD/sanitize/$name.log" 2>&1 || {
    tail -n 60 "$TARMAQ_BUILD/sanitize/$name.log"; echo "$name failed" >&2; exit 1; }
  grep -E 'stat::number_of_executed_units|Done' "$TARMAQ_BUILD/sanitize/$name.log" | tail -n 2 || true
done

ensure_display
ensure_wineprefix
log "windows tests under Wine (DISPLAY=$DISPLAY)"
ctest --test-dir "$TARMAQ_BUILD/windows" -j 1 --output-on-failure

log "all tests passed"
