#!/usr/bin/env bash
# Browsing in the real shell: a Dir tool whose window lists directories
# (the setting kept in its line of the tool file) opens on FILES; a real
# double-click on the GAMES line shows GAMES in the same window, retitled,
# and Backspace goes back up; closing the shell keeps the setting.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell

FILES=$E2E_DIR/FILES
mkdir -p "$FILES/GAMES"
echo chess >"$FILES/GAMES/CHESS.EXE"
echo memo >"$FILES/MEMO.TXT"

point_dir_tool "$TUL" "$E2E_WIN\\FILES"
# The options byte with the directories bit (2) besides bit 7.
python3 - "$TUL" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, 'rb').read().split(b'\r\n')
for i, line in enumerate(lines):
    if line.startswith(b'Dir , '):
        lines[i] = line.replace(b'A\xbd\x81\x80*.*', b'A\xbd\x81\x82*.*')
open(path, 'wb').write(b'\r\n'.join(lines))
PY

start_shell
decline_import
double_click_tool Dir
win=$(window_matching '^C:\\E2E[^\\]*\\FILES$' 100)
[ -n "$win" ] || fail "the double-click opened no directory window on FILES"
focus_window "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
# Row r of the list (row 0 stays empty) lies 16 r pixels below the first
# row, which begins 42 pixels below the window's top: ".." is row 1, GAMES
# row 2.
row() { echo $((Y + 42 + 16 * $1 + 8)); }
xdotool mousemove $((X + 40)) "$(row 2)" click --repeat 2 --delay 80 1
into=$(window_matching '^C:\\E2E[^\\]*\\FILES\\GAMES$' 50)
[ "$into" = "$win" ] || fail "the double-click on GAMES did not retitle the window ($into)"
sleep 0.3
shot browse-games
xdotool key BackSpace
back=$(window_matching '^C:\\E2E[^\\]*\\FILES$' 50)
[ "$back" = "$win" ] || fail "Backspace did not go back up to FILES"
shot browse-files

end_shell
grep -aq $'A\xbd\x81\x82' "$TUL" || fail "the Dir tool lost its directories setting"
echo "PASS"
