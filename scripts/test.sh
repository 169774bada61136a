#!/usr/bin/env bash
# Sets up a Debian 12 machine and runs every test: native unit tests, the same
# tests under sanitizers, the fuzz targets for a bounded time, and the Windows
# tests of the 64-bit and the 32-bit tarmaq.exe under Wine, each on an X display
# of its own.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
mkdir -p "$TARMAQ_BUILD"
trap 'stop_wine; stop_display' EXIT

# With cores to spare the builds and the making of the two Wine prefixes run
# side by side; on a small machine one after the other.
side_by_side=false
[ "$JOBS" -ge 4 ] && side_by_side=true
if $side_by_side; then
  run_side_by_side native build_native windows build_windows windows32 build_windows32 sanitize build_sanitize \
    wineprefix "ensure_wineprefix '$(windows_build_dir 64)'" wineprefix32 "ensure_wineprefix '$(windows_build_dir 32)'"
else
  build_native
  build_windows
  build_windows32
  build_sanitize
fi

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

# The whole Windows suite of each word size, in its own prefix on its own
# display (the tests look at the screen and the keyboard focus), with the link
# tests run again against the other word size's stand-in simulator.
windows_tests() {
  local dir
  dir=$(windows_build_dir "$1")
  ensure_wineprefix "$dir"
  DISPLAY=$2 ctest --test-dir "$dir" -j 1 --output-on-failure
}
if $side_by_side; then
  start_display
  display64=$TARMAQ_DISPLAY
  start_display
  TARMAQ_LOG_LINES=400 run_side_by_side windows-tests "windows_tests 64 $display64" \
    windows32-tests "windows_tests 32 $TARMAQ_DISPLAY"
  grep -h -E 'tests passed|Total Test time' "$TARMAQ_BUILD"/logs/windows-tests.log "$TARMAQ_BUILD"/logs/windows32-tests.log
else
  start_display
  log "windows tests under Wine, 64-bit"
  windows_tests 64 "$TARMAQ_DISPLAY"
  log "windows tests under Wine, 32-bit"
  windows_tests 32 "$TARMAQ_DISPLAY"
fi

log "all tests passed in ${SECONDS}s"
