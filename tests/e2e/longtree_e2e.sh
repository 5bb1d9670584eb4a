#!/usr/bin/env bash
# A tree window with long names, as a new user meets it: directories with
# blanks, accents, Greek and Japanese, made on the Unix side of drive C:,
# are shown by their names in the tree; the companion directory window
# follows the selection onto one of them and is titled with its long path.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
E2E_SETTINGS=$(printf 'LongNames=1\r\n')

start_shell
decline_import
window_matching '^Tree$' >/dev/null
end_shell
grep -q '^Tree , ' "$TUL" || fail "no Tree tool in the first tool file"

for d in "Holiday Photos 2026" "Tax Returns 2026/Receipts and Invoices" "Résumés" \
         "Ελληνικά" "日本語のメモ"; do
  mkdir -p "$E2E_DIR/$d"
done

# The Tree tool asks for its companion directory window.
tree_wants_companion "$TUL"

start_shell
decline_import
double_click_tool Tree
tree=$(window_matching '^Mavlen - Drive C$' 100)
[ -n "$tree" ] || fail "the double-click opened no tree window"
companion=$(window_matching '^C:\\$')
[ -n "$companion" ] || fail "no companion directory window on C:\\"

# The e2e directory sorts first on C: and is on the second line (rows of
# 16 pixels, 42 below the window's top); Down moves on to its first
# directory, which sorts by its long name.
eval "$(xdotool getwindowgeometry --shell "$tree")"
xdotool mousemove $((X + 40)) $((Y + 42 + 16 + 8)) click 1
top=$(window_matching '^C:\\E2E[^\\]*$')
[ "$top" = "$companion" ] || fail "the companion did not follow the selection: $(xdotool getwindowname "$companion")"
xdotool key Down
moved=$(window_matching '^C:\\E2E[^\\]*\\Holiday Photos 2026$')
[ "$moved" = "$companion" ] || fail "the companion is titled '$(xdotool getwindowname "$companion")', not with the long path of the first directory"
focus_window "$tree"
sleep 0.5
shot tree-longnames
end_shell
[ -f "$E2E_DIR/MAVLEN/mavlen.tC" ] || fail "closing the tree window wrote no cache of drive C"
[ -f "$E2E_DIR/MAVLEN/mavlen.wC" ] || fail "closing the tree window wrote no long names beside the cache"
echo "PASS"
