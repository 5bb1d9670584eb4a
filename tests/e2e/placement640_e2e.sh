#!/usr/bin/env bash
# Automatic placement on the 640 x 480 screen of the placement example: the
# placement tests run again on a display of that size, in a Wine prefix of
# their own (a running prefix keeps the screen size it started with).
set -euo pipefail
BUILD_WIN=$1
source "$(dirname "$0")/../../scripts/common.sh"
work=$(mktemp -d "$BUILD_WIN/placement640.XXXXXX")
XVFB_PID=
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 640x480 || { echo "FAIL: no display"; exit 1; }
export WINEPREFIX=$work/prefix
WINEPREFIX=$WINEPREFIX wineboot -i >/dev/null 2>&1
window_manager_managed "$WINEPREFIX" n
MAVLEN_EXPECT_SCREEN=640x480 wine "$BUILD_WIN/win_tests.exe" \
  --gtest_filter='ToolSizeTest.NewToolsFillTheGridFromTheTopRightCorner:ToolSizeTest.ArrangeMovesEveryToolInDeskOrder' \
  | tee "$work/out.txt"
grep -q '^screen 640x480' "$work/out.txt" || { echo "FAIL: the example screen was not used"; exit 1; }
grep -q '\[  PASSED  \] 2 tests' "$work/out.txt" || { echo "FAIL"; exit 1; }
echo "PASS"
