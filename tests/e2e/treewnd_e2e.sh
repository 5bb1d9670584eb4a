#!/usr/bin/env bash
# A Tree tool whose settings ask for the companion directory window: a
# double-click opens the tree of drive C: with the directory window beside
# it, and moving down the tree moves the directory window along.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

start_shell
decline_import
for i in $(seq 50); do [ "$(xdotool search --name '^Tree$' 2>/dev/null | wc -l)" -ge 1 ] && break; sleep 0.2; done
end_shell
grep -q '^Tree , ' "$TUL" || fail "no Tree tool in the first tool file"

# Something to see in the e2e directory, which sorts first on C:.
mkdir -p "$E2E_DIR/DOCS/LETTERS" "$E2E_DIR/DOCS/REPORTS" "$E2E_DIR/GAMES/CHESS" "$E2E_DIR/TOOLS"
for f in README.TXT AUTOEXEC.BAT NOTES.TXT SETUP.EXE; do printf 'some text\r\n' >"$E2E_DIR/$f"; done

# The Tree tool's settings: view, sort and options bytes with bit 7 set;
# options bit 0 asks for the companion window.
python3 - "$TUL" <<'EOF'
import sys
path = sys.argv[1]
lines = open(path, 'rb').read().split(b'\r\n')
for i, line in enumerate(lines):
    if line.startswith(b'Tree , '):
        f = line.split(b' , ')
        f[3] = b'A\x81\x81\x81*.*'
        lines[i] = b' , '.join(f)
open(path, 'wb').write(b'\r\n'.join(lines))
EOF
read -r x y < <(awk -F' , ' '/^Tree , /{print $5, $6}' "$TUL")

start_shell
decline_import
for i in $(seq 50); do [ "$(xdotool search --name '^Tree$' 2>/dev/null | wc -l)" -ge 1 ] && break; sleep 0.2; done
sleep 1
xdotool mousemove $((x + 12)) $((y + 12)) click --repeat 2 --delay 80 1
tree=
for i in $(seq 100); do tree=$(xdotool search --name '^Mavlen - Drive C$' 2>/dev/null | head -1 || true); [ -n "$tree" ] && break; sleep 0.2; done
[ -n "$tree" ] || fail "the double-click opened no tree window"
companion=
for i in $(seq 50); do companion=$(xdotool search --name '^C:\\$' 2>/dev/null | head -1 || true); [ -n "$companion" ] && break; sleep 0.2; done
[ -n "$companion" ] || fail "no companion directory window on C:\\"

# The first directory of C: is the e2e directory, on the second line: a
# click on its name selects it (the rows are 16 pixels high and begin 42
# pixels below the window's top); then Down moves on to its first one, DOCS.
eval "$(xdotool getwindowgeometry --shell "$tree")"
xdotool mousemove $((X + 40)) $((Y + 42 + 16 + 8)) click 1
top=
for i in $(seq 50); do top=$(xdotool search --name '^C:\\E2E[^\\]*$' 2>/dev/null | head -1 || true); [ -n "$top" ] && break; sleep 0.2; done
[ "$top" = "$companion" ] || fail "the companion did not follow the selection: $(xdotool getwindowname "$companion")"
sleep 0.5
shot treewnd
xdotool key Down
moved=
for i in $(seq 50); do
  moved=$(xdotool search --name '^C:\\E2E.*\\DOCS$' 2>/dev/null | head -1 || true)
  [ -n "$moved" ] && break
  sleep 0.2
done
[ -n "$moved" ] || fail "the companion did not follow the selection: $(xdotool getwindowname "$companion")"
[ "$moved" = "$companion" ] || fail "another window than the companion shows DOCS"
eval "$(xdotool getwindowgeometry --shell "$tree")"
tree_right=$((X + WIDTH))
eval "$(xdotool getwindowgeometry --shell "$companion")"
[ "$X" -ge "$((tree_right - 10))" ] || fail "the companion is not beside the tree (tree ends at $tree_right, companion at $X)"

end_shell
[ -f "$E2E_DIR/MAVLEN/mavlen.tC" ] || fail "closing the tree window wrote no cache of drive C"
echo "PASS"
