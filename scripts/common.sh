# Shared by run.sh and test.sh: packages, builds, the X display and Wine.
# shellcheck shell=bash

TARMAQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TARMAQ_BUILD=${TARMAQ_BUILD:-$TARMAQ_ROOT/build}
TARMAQ_PACKAGES=(cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev g++-mingw-w64-x86-64-posix
  wine64 xvfb openbox xdotool x11-utils imagemagick cups printer-driver-cups-pdf poppler-utils ghostscript
  clang libclang-rt-14-dev fonts-wine fonts-liberation)
TARMAQ_WINE64=/usr/lib/wine/wine64
TARMAQ_WINESERVER=/usr/lib/wine/wineserver64
JOBS=$(nproc 2>/dev/null || echo 2)

log() { printf '== %s\n' "$*" >&2; }

# Installs what is missing (as root), or prints the command to run.
ensure_packages() {
  local missing=()
  for p in "${TARMAQ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >"$TARMAQ_ROOT/.apt-install.log" 2>&1 || {
      tail -n 30 "$TARMAQ_ROOT/.apt-install.log"; return 1; }
  else
    echo "Some packages are missing. Run this as root, then try again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

build_native() {
  log "native build"
  cmake -S "$TARMAQ_ROOT" -B "$TARMAQ_BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$TARMAQ_BUILD/native" -j "$JOBS"
}

build_windows() {
  log "windows build (mingw-w64)"
  cmake -S "$TARMAQ_ROOT" -B "$TARMAQ_BUILD/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TARMAQ_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$TARMAQ_BUILD/windows" -j "$JOBS"
}

# Unit tests again with address and undefined-behaviour sanitizers, and the fuzz targets (clang).
# Optimised: the fuzz targets run several times faster than at -O0, with the same checks.
build_sanitize() {
  log "sanitizer and fuzzer build (clang)"
  CC=clang CXX=clang++ cmake -S "$TARMAQ_ROOT" -B "$TARMAQ_BUILD/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARMAQ_SANITIZE=ON -DTARMAQ_FUZZ=ON -DTARMAQ_BENCH=OFF >/dev/null
  cmake --build "$TARMAQ_BUILD/sanitize" -j "$JOBS"
}

# Starts Xvfb and a window manager when there is no display; stop_display ends what was started.
TARMAQ_STARTED_PIDS=()
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  log "starting Xvfb :$n with openbox"
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$TARMAQ_BUILD/xvfb.log" 2>&1 &
  TARMAQ_STARTED_PIDS+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox --sm-disable >"$TARMAQ_BUILD/openbox.log" 2>&1 &
  TARMAQ_STARTED_PIDS+=($!)
  sleep 0.5
}

stop_display() {
  local pid
  for pid in "${TARMAQ_STARTED_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  TARMAQ_STARTED_PIDS=()
}

# A quiet Wine prefix inside the build folder (never in the user's home).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ensure_wineprefix() {
  export WINEPREFIX="$TARMAQ_BUILD/windows/wineprefix"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "creating the Wine prefix"
    mkdir -p "$WINEPREFIX"
    "$TARMAQ_WINE64" wineboot -i >"$TARMAQ_BUILD/wineboot.log" 2>&1 </dev/null
    "$TARMAQ_WINESERVER" -w >/dev/null 2>&1 </dev/null
  fi
}

stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && "$TARMAQ_WINESERVER" -k >/dev/null 2>&1 </dev/null || true
}
