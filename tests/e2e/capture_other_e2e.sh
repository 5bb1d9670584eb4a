#!/usr/bin/env bash
# Captures and picks that reach other programs' windows, with the real mouse:
# GLYPHO drags an area that starts on a tool of the running shell and runs
# across a small program's window, and takes that program's whole window;
# the Size tool picks the program's window, and the program opens there the
# next time its tool starts it. The tool under the drag stays where it was,
# and a tool saved far off the screen comes back onto it.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
cp "$BUILD_WIN/launchprobe.exe" "$E2E_DIR/PROBE.EXE"

# GLYPHO saves into an images directory of this run.
WININI=$WINEPREFIX/drive_c/windows/win.ini
cp "$WININI" "$E2E_DIR/win.ini.saved" 2>/dev/null || : >"$E2E_DIR/win.ini.saved"
trap 'cp "$E2E_DIR/win.ini.saved" "$WININI"; cleanup' EXIT
mkdir -p "$E2E_DIR/IMAGES"
printf '[Mavlen]\r\nImageDir=%s\\IMAGES\r\n' "$E2E_WIN" >>"$WININI"

geometry() {  # geometry WINDOW: x y w h
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^[XYWH]/ {print $2}' | tr '\n' ' '
}
tool_at() {  # tool_at NAME: x y of its line in the tool file
  awk -F' , ' -v name="$1" '$1 == name {print $5, $6; exit}' "$TUL"
}
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.3; }
qxf_to_ppm() {  # qxf_to_ppm FILE.QXF OUT.ppm
  python3 - "$1" "$2" <<'EOF'
import struct, sys
d = open(sys.argv[1], 'rb').read()
_, _, w, h, wb, _, b, _ = struct.unpack('<HHHHHBBI', d[:16])
out = bytearray()
for y in range(h):
    line = d[16 + y * wb:16 + (y + 1) * wb]
    for x in range(w):
        px = line[x * 4:x * 4 + 3]
        out += bytes((px[2], px[1], px[0]))
open(sys.argv[2], 'wb').write(b'P6 %d %d 255\n' % (w, h) + out)
EOF
}
same_share() {  # same_share A.ppm B.ppm: the share of equal pixels
  python3 - "$1" "$2" <<'EOF'
import sys
def ppm(p):
    d = open(p, 'rb').read()
    parts = d.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]
a, b = ppm(sys.argv[1]), ppm(sys.argv[2])
if a[:2] != b[:2]:
    print("0.000"); sys.exit()
n = a[0] * a[1]
same = sum(1 for i in range(n) if a[2][i*3:i*3+3] == b[2][i*3:i*3+3])
print(f"{same / n:.3f}")
EOF
}
glypho_save() {  # glypho_save NAME
  focus "$GLYPHO"
  xdotool key alt+f; sleep 0.3; xdotool key s
  local d; d=$(window_matching '^Glypho - Save$')
  [ -n "$d" ] || fail "no save dialog"
  focus "$d"
  xdotool key ctrl+a; xdotool type --delay 30 "$1"; xdotool key Return
  sleep 1
}
glypho_command() {  # glypho_command KEY: a Capture command from the menu
  focus "$GLYPHO"
  xdotool key alt+c; sleep 0.3; xdotool key "$1"; sleep 0.5
}

# A first start makes the basic tools; then a tool for the small program,
# and the Trash saved far beyond any screen.
start_shell
decline_import
window_matching '^Size$' >/dev/null
end_shell
python3 - "$TUL" "$E2E_WIN\\PROBE.EXE" <<'EOF'
import sys
path, probe = sys.argv[1], sys.argv[2].encode()
lines = [l for l in open(path, 'rb').read().split(b'\r\n') if l]
for i, line in enumerate(lines):
    f = line.split(b' , ')
    if f[0] == b'Trash':
        f[4] = b'3000'
        lines[i] = b' , '.join(f)
lines.append(b'Probe , ' + probe + b' , ? , /window /linger , 400 , 600 , 1 , 8 , 4 , '
             b'-1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , ')
open(path, 'wb').write(b'\r\n'.join(lines) + b'\r\n')
EOF

start_shell
window_matching '^Probe$' >/dev/null || fail "no Probe tool"
sleep 1
read -r tx ty tw th < <(geometry "$(window_matching '^Trash$')")
echo "Trash saved at x = 3000 shows at $tx, $ty (${tw} x ${th})"
[ "$tx" -ge 0 ] && [ $((tx + tw)) -le 1024 ] || fail "the Trash is not on the screen"

# The small program beside the column of tools.
wine "$E2E_DIR/PROBE.EXE" /window /linger /at=820,30,140,120 >/dev/null 2>&1 &
PIDS+=($!)
PROBE=$(window_matching '^probe$')
[ -n "$PROBE" ] || fail "the small program showed no window"
wine "$BUILD_WIN/glypho.exe" >/dev/null 2>&1 &
PIDS+=($!)
GLYPHO=$(window_matching '^Glypho$')
[ -n "$GLYPHO" ] || fail "GLYPHO did not start"
sleep 1

# The tool the drag starts on: the top one of the right-hand column.
TOP=$(for w in $(xdotool search --name '.' 2>/dev/null); do
  read -r x y ww hh < <(geometry "$w")
  [ "$y" -le 5 ] && [ "$x" -ge 960 ] && [ "$ww" -lt 100 ] && echo "$w $x $y $ww $hh"
done | head -1)
[ -n "$TOP" ] || fail "no tool at the top right"
read -r topw topx topy topww tophh <<<"$TOP"
echo "tool under the drag: $(xdotool getwindowname "$topw") at $topx, $topy"

# Area: pressed on the tool, dragged left and down across the program's
# window. The copy is the screen as it was, mirrored left to right.
sx=$((topx + topww - 6)); sy=$((topy + 6)); ex=$((sx - 150)); ey=$((sy + 100))
shot capture-before
glypho_command a
xdotool mousemove "$sx" "$sy" mousedown 1; sleep 0.3
xdotool mousemove $((sx - 60)) $((sy + 40)); sleep 0.2
xdotool mousemove "$ex" "$ey"; sleep 0.3
shot capture-over-other-window
xdotool mouseup 1; sleep 1
glypho_save across
[ -f "$E2E_DIR/IMAGES/across.QXF" ] || fail "no picture of the area"
qxf_to_ppm "$E2E_DIR/IMAGES/across.QXF" "$E2E_DIR/across.ppm"
convert "$ARTIFACTS/capture-before.png" -crop 150x100+$((ex + 1))+"$sy" +repage -flop \
  "$E2E_DIR/screen.ppm"
share=$(same_share "$E2E_DIR/across.ppm" "$E2E_DIR/screen.ppm")
echo "share of the area's pixels as the screen showed them: $share"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.98 else 1)" "$share" ||
  fail "the captured area is not the screen's"
read -r nx ny _ _ < <(geometry "$topw")
[ "$nx $ny" = "$topx $topy" ] || fail "the tool under the drag moved to $nx, $ny"

# Window: the small program's whole window.
read -r px py pw ph < <(geometry "$PROBE")
glypho_command w
xdotool mousemove $((px + pw / 2)) $((py + ph / 2)) click 1; sleep 1
glypho_save probe
read -r w h < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('<HH', d[4:8]))" "$E2E_DIR/IMAGES/probe.QXF")
echo "window capture: $w x $h, the window ${pw} x ${ph} within its frame"
[ "$w" -ge "$pw" ] && [ "$h" -ge "$ph" ] && [ "$w" -le $((pw + 20)) ] ||
  fail "the capture is not the program's window"
wincheck close Glypho || true

# The Size tool picks the program's window for the Probe tool: the Probe
# tool dropped on the Size tool, Yes, a click on the program's title bar.
read -r zx zy _ _ < <(geometry "$(window_matching '^Size$')")
read -r qx qy _ _ < <(geometry "$(window_matching '^Probe$')")
xdotool mousemove $((qx + 5)) $((qy + 5)) mousedown 1; sleep 0.2
xdotool mousemove $((zx + 20)) $((zy + 20)); sleep 0.2
xdotool mousemove $((zx + 10)) $((zy + 10)); sleep 0.3
xdotool mouseup 1
wincheck box any 20 Yes Mavlen >/dev/null || fail "no question of the Size tool"
sleep 1
read -r px py pw ph < <(geometry "$PROBE")
xdotool mousemove $((px + pw / 2)) $((py + 5)) click 1; sleep 1
end_shell
read -r l t r b < <(awk -F' , ' '$1 == "Probe" {print $10, $11, $12, $13}' "$TUL")
echo "Probe's rectangle in the tool file: $l $t $r $b"
[ "$l" -le 820 ] && [ "$t" -le 30 ] && [ "$r" -ge 960 ] && [ "$b" -ge 150 ] &&
  [ "$r" -lt 1000 ] || fail "the picked rectangle is not the program's window"

# The next start of the program through its tool opens it there.
kill "${PIDS[-3]}" 2>/dev/null || true
for _ in $(seq 50); do [ -z "$(xdotool search --name '^probe$' 2>/dev/null)" ] && break; sleep 0.2; done
start_shell
double_click_tool Probe
P2=$(window_matching '^probe$')
[ -n "$P2" ] || fail "the Probe tool started no program"
sleep 1
read -r p2x p2y _ _ < <(geometry "$P2")
echo "the program opened at $p2x, $p2y"
[ $((p2x - l)) -le 10 ] && [ $((p2y - t)) -le 40 ] && [ "$p2x" -ge "$l" ] ||
  fail "the program did not open in the picked rectangle"
end_shell
echo "PASS"
