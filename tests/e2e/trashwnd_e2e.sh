#!/usr/bin/env bash
# A directory window open on the trash follows what happens to the trash
# without View > Update: a file deleted from another directory window
# appears in it, so does the file of a tool the Trash removes with its
# file, and after Empty Trash they are gone from it. What the window
# shows is checked against what it shows once View > Update has read the
# trash again.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
TRASH=$E2E_DIR/MAVLEN/!TRASH

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell

FILES=$E2E_DIR/FILES
mkdir -p "$FILES"
printf 'budget\r\n' >"$FILES/BUDGET.WK1"
printf 'memo\r\n' >"$FILES/MEMO.TXT"
python3 - "$TUL" "$E2E_WIN\\FILES" <<'PY'
import sys
path, directory = sys.argv[1], sys.argv[2].encode()
lines = open(path, 'rb').read().split(b'\r\n')
for i, line in enumerate(lines):
    if line.startswith(b'Dir , '):
        f = line.split(b' , '); f[2] = directory; lines[i] = b' , '.join(f)
open(path, 'wb').write(b'\r\n'.join(lines))
PY

start_shell
decline_import

# The trash's window, by the Trash's Restore Files (the dialog's first
# button, which has the focus).
double_click_tool Trash
[ -n "$(window_matching '^Trash$')" ] || fail "no Trash dialog"
sleep 0.5
xdotool key space
trash_win=$(window_matching '^C:\\E2E[^\\]*\\MAVLEN\\!TRASH$' 100)
[ -n "$trash_win" ] || fail "Restore Files opened no window on the trash"

double_click_tool Dir
files_win=$(window_matching '^C:\\E2E[^\\]*\\FILES$' 100)
[ -n "$files_win" ] || fail "the Dir tool opened no window on FILES"
sleep 0.5

# A directory window's list, everything below its menu bar: the trash
# window's unless another window is named.
list_shot() {  # NAME [WINDOW]
  sleep 0.7
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "${2:-$trash_win}")"
  import -window root -crop "$((WIDTH - 12))x$((HEIGHT - 52))+$((X + 6))+$((Y + 44))" +repage \
    "$ARTIFACTS/$1.png"
}
blank() { [ "$(convert "$ARTIFACTS/$1.png" -format '%k' info:)" = 1 ]; }
same() { [ "$(compare -metric AE "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1)" = 0 ]; }
update_trash_window() {
  # A click on its caption makes it the active window, as a user does.
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$trash_win")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click 1
  sleep 0.3
  xdotool key alt+v
  sleep 0.3
  xdotool key u
}

list_shot trashwnd-empty
blank trashwnd-empty || fail "the trash window lists something before any delete"

# MEMO.TXT (the second row below the empty first one) deleted by File > Delete.
eval "$(xdotool getwindowgeometry --shell "$files_win")"
xdotool mousemove $((X + 40)) $((Y + 42 + 16 * 2 + 8)) click 1
focus_window "$files_win"
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key d
sleep 0.7
xdotool key Return
for _ in $(seq 50); do [ -e "$FILES/MEMO.TXT" ] || break; sleep 0.1; done
[ ! -e "$FILES/MEMO.TXT" ] || fail "the Delete left MEMO.TXT in FILES"
[ -e "$TRASH/MEMO.TXT" ] || fail "the deleted MEMO.TXT is not in the trash"

list_shot trashwnd-after-delete
shot trashwnd-after-delete-screen
update_trash_window
list_shot trashwnd-after-delete-updated
blank trashwnd-after-delete-updated && fail "View > Update shows an empty trash"
same trashwnd-after-delete trashwnd-after-delete-updated ||
  fail "the trash window did not list the deleted file until View > Update"

# A tool for BUDGET.WK1, made by a right double-click on its line, then
# dropped on the Trash with its file: the file goes into the trash too.
eval "$(xdotool getwindowgeometry --shell "$files_win")"
xdotool mousemove $((X + 40)) $((Y + 42 + 16 + 8)) click --repeat 2 --delay 80 3
budget=$(window_matching '^budget\.wk1$' 50)
[ -n "$budget" ] || fail "the right double-click made no tool for BUDGET.WK1"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$budget")"
read -r tx ty < <(awk -F' , ' '$1 == "Trash" {print $5, $6; exit}' "$TUL")
xdotool mousemove $((X + 5)) $((Y + 5)) mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove $((X + 5 + (tx + 4 - X) * step / 4)) $((Y + 5 + (ty + 4 - Y) * step / 4))
  sleep 0.05
done
xdotool mouseup 1
wincheck box any 20 Yes Mavlen >/dev/null || fail "the Trash did not ask before removing the tool"
wincheck box any 20 Yes "Mavlen - Remove File" >/dev/null || fail "the Trash did not offer to remove the file"
for _ in $(seq 50); do [ -e "$FILES/BUDGET.WK1" ] || break; sleep 0.1; done
[ ! -e "$FILES/BUDGET.WK1" ] || fail "the removal left BUDGET.WK1 in FILES"
[ -e "$TRASH/BUDGET.WK1" ] || fail "the removed tool's file is not in the trash"

list_shot trashwnd-after-removal
shot trashwnd-after-removal-screen
update_trash_window
list_shot trashwnd-after-removal-updated
same trashwnd-after-removal trashwnd-after-removal-updated ||
  fail "the trash window did not list the removed tool's file until View > Update"
same trashwnd-after-delete-updated trashwnd-after-removal-updated &&
  fail "View > Update does not show the removed tool's file"
# FILES held nothing else: its window, which the removal started from,
# lists nothing now.
list_shot trashwnd-files-after-removal "$files_win"
blank trashwnd-files-after-removal || fail "the FILES window still lists the removed tool's file"

# Empty Trash: the dialog's second button.
double_click_tool Trash
[ -n "$(window_matching '^Trash$')" ] || fail "no Trash dialog"
sleep 0.5
xdotool key Tab space
for _ in $(seq 50); do [ -e "$TRASH/MEMO.TXT" ] || break; sleep 0.1; done
[ ! -e "$TRASH/MEMO.TXT" ] || fail "Empty Trash left MEMO.TXT"
[ ! -e "$TRASH/BUDGET.WK1" ] || fail "Empty Trash left BUDGET.WK1"
list_shot trashwnd-emptied
shot trashwnd-emptied-screen
blank trashwnd-emptied || fail "the trash window still lists files after Empty Trash"

end_shell
echo PASS
