#!/usr/bin/env bash
# A trash kept across runs puts a file back: with "Empty trash on exit"
# off, a file deleted through a directory window still lies in the trash,
# with its origin in the trash index, after the shell has ended; in the
# next run Restore Files puts it back in its directory with its contents
# and its date. The shell is started from another directory, and its
# process must end each time.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
TRASH=$E2E_DIR/MAVLEN/!TRASH
FILES=$E2E_DIR/FILES
E2E_SETTINGS=$(printf 'EmptyTrashOnExit=0\r\n')
cd /

ends_process() {
  local i
  for i in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  fail "the shell's process did not end"
}

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell

mkdir -p "$FILES"
printf 'dear diary\r\n' >"$FILES/DIARY.TXT"
touch -d '2003-04-05 06:07:08' "$FILES/DIARY.TXT"
dated=$(stat -c %Y "$FILES/DIARY.TXT")
python3 - "$TUL" "$E2E_WIN\\FILES" <<'PY'
import sys
path, directory = sys.argv[1], sys.argv[2].encode()
lines = open(path, 'rb').read().split(b'\r\n')
for i, line in enumerate(lines):
    if line.startswith(b'Dir , '):
        f = line.split(b' , '); f[2] = directory; lines[i] = b' , '.join(f)
open(path, 'wb').write(b'\r\n'.join(lines))
PY

# The first run: DIARY.TXT (the first row below the empty top one) deleted
# by File > Delete.
start_shell
decline_import
double_click_tool Dir
files_win=$(window_matching '^C:\\E2E[^\\]*\\FILES$' 100)
[ -n "$files_win" ] || fail "the Dir tool opened no window on FILES"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$files_win")"
xdotool mousemove $((X + 40)) $((Y + 42 + 16 + 8)) click 1
focus_window "$files_win"
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key d
sleep 0.7
xdotool key Return
for _ in $(seq 50); do [ -e "$FILES/DIARY.TXT" ] || break; sleep 0.1; done
[ ! -e "$FILES/DIARY.TXT" ] || fail "the Delete left DIARY.TXT in FILES"
end_shell
ends_process "${PIDS[-1]}"

[ -e "$TRASH/DIARY.TXT" ] || fail "the trash was emptied on exit although the setting is off"
grep -q $'^DIARY.TXT\tC:\\\\E2E[^\\]*\\\\FILES\\\\DIARY.TXT\t[0-9-]* [0-9:]*\r$' "$TRASH/TRASH.IDX" ||
  fail "the trash index holds no origin for DIARY.TXT: $(cat -A "$TRASH/TRASH.IDX" 2>&1)"

# The next run: Restore Files (the Trash dialog's first button), the first
# line of the list chosen from the keyboard, Restore (the default button).
start_shell
decline_import
double_click_tool Trash
[ -n "$(window_matching '^Trash$')" ] || fail "no Trash dialog"
sleep 0.5
xdotool key space
restore=$(window_matching '^Restore Files$' 50)
[ -n "$restore" ] || fail "Restore Files showed no list of trashed files"
focus_window "$restore"
sleep 0.3
xdotool key Home
sleep 0.3
shot trash-restore-list
xdotool key Return
for _ in $(seq 50); do [ -e "$FILES/DIARY.TXT" ] || break; sleep 0.1; done
[ -e "$FILES/DIARY.TXT" ] || fail "DIARY.TXT did not come back to FILES"
[ "$(cat "$FILES/DIARY.TXT")" = $'dear diary\r' ] || fail "DIARY.TXT came back changed"
[ "$(stat -c %Y "$FILES/DIARY.TXT")" = "$dated" ] || fail "DIARY.TXT came back with another date"
[ ! -e "$TRASH/DIARY.TXT" ] || fail "the restored file is still in the trash"
end_shell
ends_process "${PIDS[-1]}"
echo PASS
