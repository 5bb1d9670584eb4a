# Shared by scripts/run and scripts/test: installs what is missing, builds,
# and manages Wine prefixes and the virtual X display.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${MAVLEN_BUILD:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts in a new prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

say() { printf '== %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo -n "$@"; else
    echo "need root to install packages: $*" >&2; return 1; fi
}

# Every package the programs, the builds and the tests rely on, by name:
# installs go without recommends, so nothing may come in as a recommend.
# fonts-liberation and fonts-wine carry the faces that Wine's "Helv" and
# "Tms Rmn" stand on; without them every face falls back to one default
# and font metrics change. fonts-droid-fallback carries Chinese, Japanese
# and Korean, which long file names show.
PACKAGES=(
  cmake make python3 clang libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-liberation fonts-wine fonts-droid-fallback
  xvfb x11-utils xdotool imagemagick
)

ensure_packages() {
  local missing=() pkg
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null | grep -qx installed \
      || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    say "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >/dev/null
  fi
}

# cmake_build DIR [ARGS]: builds DIR (ARGS go to cmake --build), showing
# the compiler's messages but not the progress lines; the build's own exit
# status decides.
cmake_build() {
  local dir=$1
  shift
  if ! cmake --build "$dir" "$@" -j"$JOBS" -- --no-print-directory 2>&1 \
    | { grep -vE '^\[ *[0-9]+%\]' || true; }; then
    echo "build failed: $dir" >&2
    return 1
  fi
}

build_windows() {
  if [ ! -f "$BUILD/win/Makefile" ]; then
    cmake -S "$ROOT" -B "$BUILD/win" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  say "building the programs (mingw-w64)"
  cmake_build "$BUILD/win"
}

build_native() {
  if [ ! -f "$BUILD/native/Makefile" ]; then
    cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  say "building the model library and its tests (native, ASan + UBSan)"
  cmake_build "$BUILD/native"
}

# make_prefix DIR: a new Wine prefix with its own C:\ and WIN.INI.
make_prefix() {
  local dir=$1
  say "making the Wine prefix $dir"
  mkdir -p "$dir"
  WINEPREFIX=$dir wineboot -i >/dev/null 2>&1
  WINEPREFIX=$dir wineserver -w
}

# window_manager_managed DIR y|n: whether Wine hands windows to the X
# window manager. Under Xvfb there is none, and Wine would wait for one on
# every window it hides.
window_manager_managed() {
  local key='HKCU\Software\Wine\X11 Driver'
  if [ "$2" = n ]; then
    WINEPREFIX=$1 wine reg add "$key" /v Managed /d N /f >/dev/null 2>&1
  else
    WINEPREFIX=$1 wine reg delete "$key" /v Managed /f >/dev/null 2>&1 || true
  fi
  # The settings count from the next start of the prefix's desktop.
  WINEPREFIX=$1 wineserver -w
}

XVFB_PID=
# start_xvfb [WIDTHxHEIGHT]: a private virtual display (1024x768 unless
# given); sets DISPLAY and XVFB_PID.
start_xvfb() {
  local n size=${1:-1024x768}
  for n in $(seq 90 240); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 50); do
      if DISPLAY=:$n xdpyinfo >/dev/null 2>&1; then export DISPLAY=:$n; return 0; fi
      kill -0 $XVFB_PID 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; XVFB_PID=; return 0; }

have_display() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

# A Unix path as Wine sees it through Z:.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
