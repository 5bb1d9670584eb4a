#!/usr/bin/env bash
# Long work in the real shell: a copy of 6,000 files by the File menu shows
# the progress window after half a second; a click on its Cancel stops the
# copy after the file under way, a box tells how many were copied, and
# exactly those lie whole at the destination. Closing the shell during a
# second copy stops that copy too, and the shell ends.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
FILES=$E2E_DIR/FILES
COUNT=6000
python3 - "$FILES" "$COUNT" <<'PY'
import os, sys
root, n = sys.argv[1], int(sys.argv[2])
os.makedirs(root)
for i in range(n):
    name = 'F%05d.DAT' % i
    with open(os.path.join(root, name), 'wb') as f:
        f.write((name.encode() * 500)[: 2000 + (i * 37) % 3000])
PY
mkdir -p "$E2E_DIR/TARGET" "$E2E_DIR/TARGET2"

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell
point_dir_tool "$TUL" "$E2E_WIN\\FILES"

# copy_all_to DIR: Special > Select All, then File > Copy to DIR, by keys.
copy_all_to() {
  focus_window "$win"
  xdotool key alt+s
  sleep 0.3
  xdotool key a
  sleep 0.3
  xdotool key alt+f
  sleep 0.3
  xdotool key c
  sleep 1
  xdotool key Tab
  xdotool type --delay 20 "$1"
  xdotool key Return
}

# whole_copies DIR: every file there equals its source byte for byte;
# prints how many there are.
whole_copies() {
  local f n=0
  for f in "$1"/*; do
    [ -e "$f" ] || continue
    cmp -s "$f" "$FILES/$(basename "$f")" || fail "$(basename "$f") in $1 is not a whole copy"
    n=$((n + 1))
  done
  echo "$n"
}

start_shell
shell_pid=${PIDS[-1]}
decline_import
double_click_tool Dir
win=$(window_matching '^C:\\E2E[^\\]*\\FILES$' 100)
[ -n "$win" ] || fail "the double-click opened no directory window on FILES"

copy_all_to "$E2E_WIN\\TARGET"
seen=$(wincheck control MavlenProgress 2 60 | tr -d '\r') || fail "no progress window came up"
echo "$seen"
read -r cx cy <<<"$(head -1 <<<"$seen")"
grep -q '^Copying F[0-9]*\.DAT$' <<<"$seen" || fail "the window does not say what it copies"
grep -q '^[0-9,]* of 6,000 files$' <<<"$seen" || fail "the window shows no count"
shot progress-copy
xdotool mousemove "$cx" "$cy" click 1
report=$(wincheck box any 60 OK Mavlen | tr -d '\r') || fail "no report after the cancel"
echo "$report"
copied=$(grep -o 'Copied [0-9,]* of 6,000 files\.' <<<"$report" | sed 's/Copied \([0-9,]*\) .*/\1/; s/,//g')
[ -n "$copied" ] || fail "the report does not say how many were copied: $report"
there=$(whole_copies "$E2E_DIR/TARGET")
[ "$there" = "$copied" ] || fail "the report says $copied copied, the destination holds $there"
[ "$copied" -gt 0 ] && [ "$copied" -lt "$COUNT" ] || fail "the copy was not stopped part way ($copied)"

# Closing the shell while it copies: the copy stops, the shell ends.
copy_all_to "$E2E_WIN\\TARGET2"
wincheck wait MavlenProgress 60 || fail "no progress window for the second copy"
wincheck close Mavlen || fail "no main window to close"
for i in $(seq 150); do
  kill -0 "$shell_pid" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$shell_pid" 2>/dev/null || fail "the shell did not end after its close during a copy"
there=$(whole_copies "$E2E_DIR/TARGET2")
[ "$there" -lt "$COUNT" ] || fail "the copy ran to its end although the shell was closed"
echo "PASS: cancelled after $copied whole files; closed during a copy after $there"
