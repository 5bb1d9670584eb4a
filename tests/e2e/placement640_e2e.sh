#!/usr/bin/env bash
# Automatic placement on the 640 x 480 screen of the placement example: the
# placement tests run again on a display of that size, in a Wine prefix of
# their own (a running prefix keeps the screen size it started with).
set -euo pipefail
BUILD_WIN=$1
export WINEDEBUG=-all
work=$(mktemp -d "$BUILD_WIN/placement640.XXXXXX")
xvfb=
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 200 240); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
  Xvfb :$n -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for i in $(seq 50); do DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=:$n
  break
done
[ -n "$xvfb" ] || { echo "FAIL: no display"; exit 1; }
export WINEPREFIX=$work/prefix
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
MAVLEN_EXPECT_SCREEN=640x480 wine "$BUILD_WIN/win_tests.exe" \
  --gtest_filter='ToolSizeTest.NewToolsFillTheGridFromTheTopRightCorner:ToolSizeTest.ArrangeMovesEveryToolInDeskOrder' \
  | tee "$work/out.txt"
grep -q '^screen 640x480' "$work/out.txt" || { echo "FAIL: the example screen was not used"; exit 1; }
grep -q '\[  PASSED  \] 2 tests' "$work/out.txt" || { echo "FAIL"; exit 1; }
echo "PASS"
