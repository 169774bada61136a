# Shared by run.sh and test.sh: packages, builds, the X display and Wine.
# shellcheck shell=bash

TARMAQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TARMAQ_BUILD=${TARMAQ_BUILD:-$TARMAQ_ROOT/build}
# The 32-bit Windows program needs the i686 compilers and 32-bit Wine, whose
# packages come from the i386 architecture.
TARMAQ_PACKAGES=(cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev g++-mingw-w64-x86-64-posix
  g++-mingw-w64-i686-posix wine64 wine32:i386 xvfb openbox xdotool x11-utils imagemagick cups
  printer-driver-cups-pdf poppler-utils ghostscript clang libclang-rt-14-dev fonts-wine fonts-liberation locales)
TARMAQ_WINE64=/usr/lib/wine/wine64
# The 32-bit loader: it runs 32-bit and 64-bit programs in a prefix it makes.
TARMAQ_WINE32=/usr/lib/wine/wine
TARMAQ_WINESERVER=/usr/lib/wine/wineserver64
JOBS=${TARMAQ_JOBS:-$(nproc 2>/dev/null || echo 2)}

log() { printf '== %s\n' "$*" >&2; }

# Installs what is missing (as root), or prints the command to run.
ensure_packages() {
  local missing=()
  for p in "${TARMAQ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # wine32:i386 installs only once dpkg knows the i386 architecture.
  local add_i386=
  dpkg --print-foreign-architectures | grep -qx i386 || add_i386="dpkg --add-architecture i386"
  if [ "$(id -u)" -eq 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    [ -z "$add_i386" ] || $add_i386
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >"$TARMAQ_ROOT/.apt-install.log" 2>&1 || {
      tail -n 30 "$TARMAQ_ROOT/.apt-install.log"; return 1; }
  else
    echo "Some packages are missing. Run this as root, then try again:" >&2
    echo "  ${add_i386:+$add_i386 && }apt-get update && apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

build_native() {
  log "native build"
  cmake -S "$TARMAQ_ROOT" -B "$TARMAQ_BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$TARMAQ_BUILD/native" -j "$JOBS"
}

# The Windows builds of one word size: 64 (x86_64) into build/windows, 32
# (i686) into build/windows32. Each names the other, whose stand-in simulator
# its link tests across word sizes start.
windows_build_dir() {
  if [ "$1" = 32 ]; then echo "$TARMAQ_BUILD/windows32"; else echo "$TARMAQ_BUILD/windows"; fi
}
build_windows_bits() {
  local bits=$1 toolchain=mingw-w64-x86_64
  [ "$bits" = 32 ] && toolchain=mingw-w64-i686
  log "windows build, $bits-bit (mingw-w64 $toolchain)"
  cmake -S "$TARMAQ_ROOT" -B "$(windows_build_dir "$bits")" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TARMAQ_ROOT/cmake/$toolchain.cmake" \
    -DTARMAQ_PEER_BUILD="$(windows_build_dir $((96 - bits)))" >/dev/null
  cmake --build "$(windows_build_dir "$bits")" -j "$JOBS"
}
build_windows() { build_windows_bits 64; }
build_windows32() { build_windows_bits 32; }

# Runs "NAME COMMAND" pairs side by side, each with its output in
# build/logs/NAME.log; prints the end (TARMAQ_LOG_LINES lines) of the log of
# each that failed. Fails when any failed.
run_side_by_side() {
  local names=() pids=() failed=0 i
  mkdir -p "$TARMAQ_BUILD/logs"
  while [ $# -ge 2 ]; do
    names+=("$1")
    (
      started=$SECONDS
      eval "$2"
      echo "$((SECONDS - started))" >"$TARMAQ_BUILD/logs/$1.seconds"
    ) >"$TARMAQ_BUILD/logs/$1.log" 2>&1 </dev/null &
    pids+=($!)
    shift 2
  done
  log "running side by side: ${names[*]} (logs in $TARMAQ_BUILD/logs)"
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      log "${names[$i]}: done in $(cat "$TARMAQ_BUILD/logs/${names[$i]}.seconds")s"
    else
      failed=1
      log "${names[$i]} FAILED; the end of $TARMAQ_BUILD/logs/${names[$i]}.log:"
      tail -n "${TARMAQ_LOG_LINES:-60}" "$TARMAQ_BUILD/logs/${names[$i]}.log" >&2
    fi
  done
  return "$failed"
}

# Unit tests again with address and undefined-behaviour sanitizers, and the fuzz targets (clang).
# Optimised: the fuzz targets run several times faster than at -O0, with the same checks.
build_sanitize() {
  log "sanitizer and fuzzer build (clang)"
  CC=clang CXX=clang++ cmake -S "$TARMAQ_ROOT" -B "$TARMAQ_BUILD/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARMAQ_SANITIZE=ON -DTARMAQ_FUZZ=ON -DTARMAQ_BENCH=OFF >/dev/null
  cmake --build "$TARMAQ_BUILD/sanitize" -j "$JOBS"
}

# Starts Xvfb with a window manager on a free display number and sets
# TARMAQ_DISPLAY to it; stop_display ends what was started.
TARMAQ_STARTED_PIDS=()
start_display() {
  local n=90 xvfb
  for _ in $(seq 1 20); do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    log "starting Xvfb :$n with openbox"
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$TARMAQ_BUILD/xvfb-$n.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 1 100); do
      DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    # Another program may have taken the number meanwhile: then try the next.
    if kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
      TARMAQ_STARTED_PIDS+=("$xvfb")
      DISPLAY=":$n" openbox --sm-disable >"$TARMAQ_BUILD/openbox-$n.log" 2>&1 &
      TARMAQ_STARTED_PIDS+=($!)
      sleep 0.5
      TARMAQ_DISPLAY=":$n"
      return 0
    fi
    kill "$xvfb" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "cannot start Xvfb" >&2
  return 1
}

# Uses the display there is, or starts one.
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  start_display
  export DISPLAY=$TARMAQ_DISPLAY
}

stop_display() {
  local pid
  for pid in "${TARMAQ_STARTED_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  TARMAQ_STARTED_PIDS=()
}

# A quiet Wine prefix inside a Windows build folder (never in the user's home):
# the 64-bit build's by default, or the one of the folder given. It is made by
# the 32-bit loader, so that it runs 32-bit and 64-bit programs alike; a prefix
# made by wine64 alone has no 32-bit system folder and is made anew.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ensure_wineprefix() {
  local build=${1:-$TARMAQ_BUILD/windows}
  export WINEPREFIX="$build/wineprefix"
  if [ -f "$WINEPREFIX/system.reg" ] && [ -x "$TARMAQ_WINE32" ] &&
    [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    log "the Wine prefix $WINEPREFIX cannot run 32-bit programs: making it anew"
    "$TARMAQ_WINESERVER" -k >/dev/null 2>&1 </dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "creating the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    local boot=$TARMAQ_WINE32
    [ -x "$boot" ] || boot=$TARMAQ_WINE64
    "$boot" wineboot -i >"$WINEPREFIX.boot.log" 2>&1 </dev/null
    "$TARMAQ_WINESERVER" -w >/dev/null 2>&1 </dev/null
  fi
}

# Ends the Wine processes of both builds' prefixes.
stop_wine() {
  local prefix
  for prefix in "$(windows_build_dir 64)/wineprefix" "$(windows_build_dir 32)/wineprefix"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix "$TARMAQ_WINESERVER" -k >/dev/null 2>&1 </dev/null || true
  done
}
