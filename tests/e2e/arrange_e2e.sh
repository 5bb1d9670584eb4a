#!/usr/bin/env bash
# Arrange Tools at tool size 48, chosen from the main window's system menu
# with the keyboard: tools saved on top of each other and half off the
# screen, some with wide names, end up in a grid where no two overlap and
# every one lies wholly on the screen. Screenshots before and after.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
SCREEN_W=1024 SCREEN_H=768
NAMES=(Desk Trash Help Notes Dir Copy Hide Opt Size Tree calculat "Text Ed" Clock Paint)

tool_rects() {  # one line per tool on the screen: name x y w h
  local name w
  for name in "${NAMES[@]}"; do
    w=$(window_matching "^$name\$" 10)
    [ -n "$w" ] || fail "no $name tool on the screen"
    echo "$name $(geometry "$w")" | sed 's/^Text Ed/Text_Ed/'
  done
}

# The basic tools from a first start, then four user tools piled with the
# basic ones at the right-hand edge, half off the screen.
start_shell
decline_import
window_matching '^Size$' >/dev/null
end_shell
python3 - "$TUL" 'C:\WINDOWS\NOTEPAD.EXE' <<'EOF'
import sys
path, prog = sys.argv[1], sys.argv[2].encode()
lines = [l for l in open(path, 'rb').read().split(b'\r\n') if l]
for i, line in enumerate(lines):
    f = line.split(b' , ')
    f[4], f[5] = b'1000', b'%d' % (40 * (i % 3))
    lines[i] = b' , '.join(f)
for name in (b'calculat', b'Text Ed', b'Clock', b'Paint'):
    lines.append(name + b' , ' + prog + b' , ? , ? , 1000 , 40 , 1 , 8 , 4 , '
                 b'-1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , ')
open(path, 'wb').write(b'\r\n'.join(lines) + b'\r\n')
EOF

# Tool size 48 in the run's settings file, which start_shell writes anew.
printf '[Mavlen]\r\nMavlenDir=%s\\MAVLEN\r\nToolSize=48\r\n' "$E2E_WIN" >"$E2E_DIR/mavlen48.ini"
wine "$BUILD_WIN/mavlen.exe" /noshell "/ini=$E2E_WIN\\mavlen48.ini" >/dev/null 2>&1 &
PIDS+=($!)
wincheck wait Mavlen 30 || fail "the shell did not start"
window_matching '^Paint$' >/dev/null
sleep 1
shot arrange-48-before

# Arrange Tools from the system menu of the main window, an icon at the
# bottom left: a click on its box opens the menu, and the item is the fifth
# from the bottom (the platform may add items above the shell's own).
MAIN=$(window_matching '^Mavlen$')
[ -n "$MAIN" ] || fail "no main window"
read -r mx my _ mh < <(geometry "$MAIN")
xdotool mousemove $((mx + 12)) $((my + mh / 2)) click 1; sleep 0.7
shot arrange-48-menu
xdotool key Up Up Up Up Up Return; sleep 1.5
shot arrange-48-after

tool_rects >"$E2E_DIR/rects.txt"
cat "$E2E_DIR/rects.txt"
python3 - "$E2E_DIR/rects.txt" "$SCREEN_W" "$SCREEN_H" <<'EOF' || fail "the arranged tools overlap or leave the screen"
import sys
rects = [l.split() for l in open(sys.argv[1])]
sw, sh = int(sys.argv[2]), int(sys.argv[3])
bad = []
for n, x, y, w, h in rects:
    x, y, w, h = map(int, (x, y, w, h))
    if x < 0 or y < 0 or x + w > sw or y + h > sh:
        bad.append(f"{n} off the screen at {x},{y} {w}x{h}")
for i, a in enumerate(rects):
    for b in rects[i + 1:]:
        ax, ay, aw, ah = map(int, a[1:]); bx, by, bw, bh = map(int, b[1:])
        if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
            bad.append(f"{a[0]} and {b[0]} overlap")
print("\n".join(bad))
sys.exit(1 if bad else 0)
EOF

# The arranged places are what the tool file keeps.
end_shell
x=$(awk -F' , ' '$1 == "Paint" {print $5}' "$TUL")
[ "$x" != 1000 ] || fail "the arranged places were not saved"
echo "PASS"
