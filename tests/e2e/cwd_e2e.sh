#!/usr/bin/env bash
# The group search over every drive, Unix root included, shows where it is
# and stops on Cancel, keeping the groups found so far; afterwards the
# current directory is the one the shell was started in, so that a Dir
# tool on "." still opens it.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
mkdir -p "$E2E_DIR/START" "$E2E_DIR/GROUPS"
# A group file: the Program Manager's format with one item.
python3 - "$E2E_DIR/GROUPS/OFFICE.GRP" <<'PY'
import struct, sys
head = bytearray(36 + 2 + 24)
head[0:4] = b'PMCC'
strings = bytearray()
def add(t):
    at = len(head) + len(strings); strings.extend(t.encode() + b'\0'); return at
struct.pack_into('<H', head, 22, add('Office Work'))
struct.pack_into('<H', head, 32, 1)
struct.pack_into('<H', head, 34, 38)
struct.pack_into('<H', head, 38 + 18, add('Writer'))
struct.pack_into('<H', head, 38 + 20, add('C:\\APPS\\WRITE.EXE'))
open(sys.argv[1], 'wb').write(head + strings)
PY
cd "$E2E_DIR/START"

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell
# The Dir tool on ".".
python3 - "$TUL" <<'PY'
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
for i, l in enumerate(lines):
    if l.startswith(b'Dir , '):
        f = l.split(b' , '); f[2] = b'.'; lines[i] = b' , '.join(f)
open(sys.argv[1], 'wb').write(b'\r\n'.join(lines))
PY

start_shell
wincheck box any 30 Yes "Mavlen - Make User Tools" >/dev/null || fail "no group import offer"
wincheck box any 30 OK Mavlen >/dev/null || fail "no search notice"
DRIVES='Search for Program Manager Groups'
win=$(window_matching "^$DRIVES\$" 100)
[ -n "$win" ] || fail "no list of drives to search"
# Select the Unix root too, by keys as a user would: the last line.
focus_window "$win"
sleep 0.3
xdotool key End key space
sleep 0.3
wincheck box any 5 Search "$DRIVES" >/dev/null || fail "no Search button"
sleep 4
shot import-searching
[ -n "$(window_matching "^$DRIVES\$" 1)" ] || fail "the search of the Unix root ended before Cancel"
wincheck box any 5 Cancel "$DRIVES" >/dev/null || fail "no Cancel button"
AUTOLOAD='Create Mavlen Tools from Program Manager Program Items'
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "^$AUTOLOAD\$" >/dev/null 2>&1 && break
  sleep 0.2
done
wincheck listbox "$AUTOLOAD" 9990 | tr -d '\r' | tee "$E2E_DIR/found.txt"
grep -qF "Office Work , 2 , $E2E_WIN\\GROUPS\\OFFICE.GRP" "$E2E_DIR/found.txt" ||
  fail "the group found before Cancel is not kept"
wincheck box any 5 "Add All ->" "$AUTOLOAD" >/dev/null || fail "no Add All"
sleep 0.5
wincheck box any 5 "Make Tools" "$AUTOLOAD" >/dev/null || fail "no Make Tools"
sleep 1

double_click_tool Dir
w=$(window_matching '^[A-Z]:\\' 50)
title=$(xdotool getwindowname "$w" 2>/dev/null || true)
shot import-dir-after
[[ $title =~ ^C:\\E2E[^\\]*\\START$ ]] || fail "the Dir tool on '.' opened '$title', not the START directory"
end_shell
echo PASS
