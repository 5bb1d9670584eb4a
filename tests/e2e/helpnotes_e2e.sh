#!/usr/bin/env bash
# Help and Notes by double-click, in a shell started from another
# directory: the programs they start are handed the full path of the
# installed MAVLEN.INT and NOTES.TXT; with the word processor missing, the
# introduction opens with the help program of the general options.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
mkdir -p "$E2E_DIR/MAVLEN" "$E2E_DIR/ELSEWHERE"
printf 'Welcome\r\n' >"$E2E_DIR/MAVLEN/MAVLEN.INT"
printf 'My notes\r\n' >"$E2E_DIR/MAVLEN/NOTES.TXT"
cd "$E2E_DIR/ELSEWHERE"

WRITE=$WINEPREFIX/drive_c/windows/system32/write.exe
restore_write() { [ -f "$WRITE.away" ] && mv "$WRITE.away" "$WRITE"; cleanup; }
trap restore_write EXIT

# started PATTERN: the command line of the first program of this test's
# Wine prefix whose line matches (as the platform shows it) and that was
# not running before (BEFORE); its pid in STARTED_PID.
running() { ps -eo pid=,args= | grep -iE "$1" | grep -v -e grep -e defunct || true; }
started() {
  local pid line i
  for i in $(seq 100); do
    while read -r pid line; do
      [ -n "$pid" ] && in_prefix "$pid" && ! grep -qx "$pid" <<<"$BEFORE" || continue
      STARTED_PID=$pid
      STARTED_LINE=$line
      return 0
    done < <(running "$1")
    sleep 0.1
  done
  return 1
}
before() { BEFORE=$(running 'write\.exe|wordpad\.exe|notepad\.exe' | awk '{print $1}'); }

# the argument of that command line must be an existing file's full path
# inside the shell directory
check_full_path() {
  # The last word: a program caught just as it starts may still show the
  # loader's words before its own.
  local arg=${STARTED_LINE##* } unix
  echo "started: $STARTED_LINE"
  [[ $arg =~ ^[A-Za-z]:\\ ]] || fail "$1 got '$arg', not a full path"
  unix=$WINEPREFIX/drive_c/$(tr '\\' / <<<"${arg:3}")
  [ -f "$unix" ] || { ls -R "$E2E_DIR" >&2; fail "$1 got '$arg', which does not exist ($unix)"; }
  [ "$(basename "$unix")" = "$2" ] || fail "$1 got '$arg', not $2"
  kill "$STARTED_PID" 2>/dev/null || true
  sleep 0.5
}

start_shell
decline_import
window_matching '^Notes$' >/dev/null
end_shell

start_shell
decline_import
before
double_click_tool Help
started 'write\.exe|wordpad\.exe' || { shot help-nothing; fail "the Help tool started nothing"; }
check_full_path "the word processor" MAVLEN.INT

before
double_click_tool Notes
started 'notepad\.exe' || { shot notes-nothing; fail "the Notes tool started nothing"; }
sleep 1
shot notes-general
check_full_path "the notes program" NOTES.TXT

# A release without the word processor: the help program takes its place.
mv "$WRITE" "$WRITE.away"
before
double_click_tool Help
started 'notepad\.exe' || { shot help-no-write; fail "without WRITE.EXE the Help tool started nothing"; }
check_full_path "the help program" MAVLEN.INT
end_shell
echo PASS
