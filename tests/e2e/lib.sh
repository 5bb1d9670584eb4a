# The e2e harness: start the built programs as a user would, in the test
# run's Wine prefix and Xvfb display, drive them with xdotool, and keep
# screenshots in $MAVLEN_ARTIFACTS.
set -euo pipefail
BUILD_WIN=$1
ARTIFACTS=${MAVLEN_ARTIFACTS:-$BUILD_WIN/artifacts}
mkdir -p "$ARTIFACTS"
: "${WINEPREFIX:?the test command sets WINEPREFIX}"
: "${DISPLAY:?the test command sets DISPLAY}"
export WINEDEBUG=-all

E2E_DIR=$(mktemp -d "$WINEPREFIX/drive_c/e2e.XXXXXX")
E2E_WIN='C:\'$(basename "$E2E_DIR")
PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$E2E_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
wincheck() { wine "$BUILD_WIN/wincheck.exe" "$@"; }
shot() { import -window root "$ARTIFACTS/$1.png"; echo "screenshot: $ARTIFACTS/$1.png"; }

# start_shell ARGS...: mavlen.exe with a private settings file in E2E_DIR.
start_shell() {
  printf '[Mavlen]\r\nMavlenDir=%s\\MAVLEN\r\n' "$E2E_WIN" >"$E2E_DIR/mavlen.ini"
  wine "$BUILD_WIN/mavlen.exe" /noshell "/ini=$E2E_WIN\\mavlen.ini" "$@" >/dev/null 2>&1 &
  PIDS+=($!)
  wincheck wait Mavlen 30 || fail "the shell did not start"
}

# decline_import: a start with no user tool asks whether to make tools from
# the Program Manager's groups; answers No, as a user who wants none would.
decline_import() {
  wincheck box any 30 No "Mavlen - Make User Tools" >/dev/null || fail "no group import offer"
}

# end_shell: closes the main window as a user would and waits for the end.
end_shell() {
  wincheck close Mavlen || fail "no main window to close"
  local i
  for i in $(seq 100); do
    wincheck wait Mavlen 0 >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the shell did not end"
}
