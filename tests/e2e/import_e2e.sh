#!/usr/bin/env bash
# The first start with no user tool: the shell offers to make tools from the
# Program Manager's groups, its dialog lists the group files found on the
# drives and the Start Menu's folders of shortcuts, Make Tools makes one desk
# per group or folder, and the tool file written at exit holds them.
source "$(dirname "$0")/lib.sh"

# group NAME FILE ITEM=COMMAND...: a group file in the Program Manager's
# format, written by us.
group() {
  python3 - "$@" <<'EOF'
import struct, sys
name, path, *items = sys.argv[1:]
items = [i.split('=', 1) for i in items]
table = 34 + 2 * (len(items) + 1)
head = bytearray(table + 24 * len(items))
head[0:4] = b'PMCC'
strings = bytearray()
def add(text):
    at = len(head) + len(strings)
    strings.extend(text.encode('ascii') + b'\0')
    return at
struct.pack_into('<H', head, 22, add(name))
struct.pack_into('<H', head, 32, len(items))
for n, (title, command) in enumerate(items):
    record = table + 24 * n
    struct.pack_into('<H', head, 34 + 2 * n, record)
    struct.pack_into('<H', head, record + 18, add(title))
    struct.pack_into('<H', head, record + 20, add(command))
open(path, 'wb').write(head + strings)
EOF
}
mkdir -p "$E2E_DIR/GROUPS"
group "Office Work" "$E2E_DIR/GROUPS/OFFICE.GRP" "Writer=C:\\APPS\\WRITE.EXE" \
  "Sums=C:\\APPS\\CALC.EXE /q"
group "Games" "$E2E_DIR/GROUPS/GAMES.GRP" "Cards=C:\\GAMES\\CARDS.EXE"

# A Start Menu folder as an installer leaves it, in the user's own menu.
MENU="Menu $(basename "$E2E_DIR")"
lnk=$(wincheck shortcut "programs\\$MENU\\Letter Writer.lnk" 'C:\windows\notepad.exe' \
  '/p two words.txt' "$E2E_WIN" | tr -d '\r') || fail "no shortcut made"
menu_dir=$(dirname "$(winepath -u "$lnk" 2>/dev/null)")
trap 'rm -rf "$menu_dir"; cleanup' EXIT

start_shell
box=$(wincheck box any 30 Yes "Mavlen - Make User Tools" | tr -d '\r') || fail "no group import offer"
echo "$box"
# A notice that the search may take a while, then the drives to search:
# the drive that maps the Unix root is there but left unselected.
wincheck box any 30 OK Mavlen >/dev/null || fail "no search notice"
DRIVES='Search for Program Manager Groups'
[ -n "$(window_matching "^$DRIVES\$" 100)" ] || fail "no list of drives to search"
wincheck listbox "$DRIVES" 9980 | tr -d '\r' | tee "$E2E_DIR/drives.txt"
grep -qx 'C:' "$E2E_DIR/drives.txt" || fail "C: is not offered"
grep -q '^Z:  (root of another system)$' "$E2E_DIR/drives.txt" || fail "Z: is not told apart"
sleep 0.5
shot import-drives
wincheck box any 5 Search "$DRIVES" >/dev/null || fail "no Search button"
for _ in $(seq 600); do
  xdotool search --onlyvisible --name '^Create Mavlen Tools from Program Manager Program Items$' >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 1
shot import-dialog
wincheck listbox "Create Mavlen Tools from Program Manager Program Items" 9990 >"$E2E_DIR/found.txt" || fail "no list of groups"
tr -d '\r' <"$E2E_DIR/found.txt"
grep -qF "Office Work , 3 , $E2E_WIN\\GROUPS\\OFFICE.GRP" <(tr -d '\r' <"$E2E_DIR/found.txt") ||
  fail "OFFICE.GRP not listed"
grep -qF "Games , 2 , $E2E_WIN\\GROUPS\\GAMES.GRP" <(tr -d '\r' <"$E2E_DIR/found.txt") ||
  fail "GAMES.GRP not listed"
grep -qF "$MENU , 2 , ${lnk%\\*}" <(tr -d '\r' <"$E2E_DIR/found.txt") ||
  fail "the Start Menu folder is not listed"
wincheck box any 5 "Add All ->" "Create Mavlen Tools from Program Manager Program Items" >/dev/null || fail "no Add All"
sleep 0.5
wincheck box any 5 "Make Tools" "Create Mavlen Tools from Program Manager Program Items" >/dev/null || fail "no Make Tools"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Create Mavlen Tools from Program Manager Program Items$' >/dev/null 2>&1 || break
  sleep 0.2
done
sleep 1
shot import-made
end_shell

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
[ -f "$TUL" ] || fail "no tool file written at exit"
# Desks keep their group's name; item tools take theirs in lower case.
for name in 'Office Work' Games writer sums cards; do
  grep -q "^$name , " "$TUL" || { tr -d '\r' <"$TUL"; fail "no tool '$name' in the tool file"; }
done
grep -q '^sums , C:\\APPS\\CALC.EXE , ? , /q , ' "$TUL" || fail "the command line was not split"
# A shortcut's tool keeps its name's case, its target, directory and
# arguments; its folder's desk is named after the folder.
grep -q "^$MENU , " "$TUL" || fail "no desk for the Start Menu folder"
grep -qiF "Letter Writer , C:\\windows\\notepad.exe , $E2E_WIN , /p two words.txt , " "$TUL" ||
  { tr -d '\r' <"$TUL"; fail "the shortcut's tool is not in the tool file"; }
echo "PASS"
