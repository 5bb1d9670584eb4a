#!/usr/bin/env bash
# A Tree tool whose settings ask for the companion directory window: a
# double-click opens the tree of drive C: with the directory window beside
# it, and moving down the tree moves the directory window along.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

start_shell
decline_import
window_matching '^Tree$' >/dev/null
end_shell
grep -q '^Tree , ' "$TUL" || fail "no Tree tool in the first tool file"

# Something to see in the e2e directory, which sorts first on C:.
mkdir -p "$E2E_DIR/DOCS/LETTERS" "$E2E_DIR/DOCS/REPORTS" "$E2E_DIR/GAMES/CHESS" "$E2E_DIR/TOOLS"
for f in README.TXT AUTOEXEC.BAT NOTES.TXT SETUP.EXE; do printf 'some text\r\n' >"$E2E_DIR/$f"; done

# The Tree tool asks for its companion directory window.
tree_wants_companion "$TUL"

start_shell
decline_import
double_click_tool Tree
tree=$(window_matching '^Mavlen - Drive C$' 100)
[ -n "$tree" ] || fail "the double-click opened no tree window"
companion=$(window_matching '^C:\\$')
[ -n "$companion" ] || fail "no companion directory window on C:\\"

# The first directory of C: is the e2e directory, on the second line: a
# click on its name selects it (the rows are 16 pixels high and begin 42
# pixels below the window's top); then Down moves on to its first one, DOCS.
eval "$(xdotool getwindowgeometry --shell "$tree")"
xdotool mousemove $((X + 40)) $((Y + 42 + 16 + 8)) click 1
top=$(window_matching '^C:\\E2E[^\\]*$')
[ "$top" = "$companion" ] || fail "the companion did not follow the selection: $(xdotool getwindowname "$companion")"
sleep 0.5
shot treewnd
xdotool key Down
moved=$(window_matching '^C:\\E2E.*\\DOCS$')
[ -n "$moved" ] || fail "the companion did not follow the selection: $(xdotool getwindowname "$companion")"
[ "$moved" = "$companion" ] || fail "another window than the companion shows DOCS"
eval "$(xdotool getwindowgeometry --shell "$tree")"
tree_right=$((X + WIDTH))
eval "$(xdotool getwindowgeometry --shell "$companion")"
[ "$X" -ge "$((tree_right - 10))" ] || fail "the companion is not beside the tree (tree ends at $tree_right, companion at $X)"

end_shell
[ -f "$E2E_DIR/MAVLEN/mavlen.tC" ] || fail "closing the tree window wrote no cache of drive C"
echo "PASS"
