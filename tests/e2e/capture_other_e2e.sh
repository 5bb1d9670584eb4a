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
# Appended, a second [Mavlen] section would go unread after an earlier one.
set_image_dir "$WININI" "$E2E_WIN\\IMAGES"

tool_at() {  # tool_at NAME: x y of its line in the tool file
  awk -F' , ' -v name="$1" '$1 == name {print $5, $6; exit}' "$TUL"
}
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
activate() {  # activate WINDOW: a click on its lower edge, as a user would
  # The X focus alone may leave the platform's active window where the
  # capture cover was; a press on the window makes it the active one.
  local x y w h
  read -r x y w h < <(geometry "$1")
  xdotool mousemove $((x + w / 2)) $((y + h - 6)) click 1
  sleep 0.3
}
glypho_save() {  # glypho_save NAME: File > Save as IMAGES\NAME.QXF
  local d= try i
  # The first keys may reach GLYPHO before it is active again after the
  # cover, or reach the dialog before its name field has the focus.
  for try in 1 2 3; do
    activate "$GLYPHO"
    focus_window "$GLYPHO"
    xdotool key alt+f; sleep 0.3; xdotool key s
    d=$(window_matching '^Glypho - Save$' 15)
    if [ -z "$d" ]; then xdotool key Escape Escape; continue; fi
    sleep 0.5
    focus_window "$d"
    xdotool key ctrl+a; xdotool type --delay 30 "$1"; xdotool key Return
    for i in $(seq 20); do
      [ -s "$E2E_DIR/IMAGES/$1.QXF" ] && { sleep 0.3; return 0; }
      # A try that left the file behind empty is asked about on the next.
      wincheck box any 1 Yes Glypho >/dev/null 2>&1 || true
    done
    shot "save-$1-try-$try"
    xdotool key Escape Escape
  done
  fail "GLYPHO saved no $1.QXF"
}
glypho_command() {  # glypho_command KEY: a Capture command from the menu
  focus_window "$GLYPHO"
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
lines.append(b'Runner , ' + probe + b' , ? , /window /linger , 400 , 600 , 1 , 8 , 4 , '
             b'-1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , ')
open(path, 'wb').write(b'\r\n'.join(lines) + b'\r\n')
EOF

start_shell
window_matching '^Runner$' >/dev/null || fail "no Runner tool"
sleep 1
read -r tx ty tw th < <(geometry "$(window_matching '^Trash$')")
echo "Trash saved at x = 3000 shows at $tx, $ty (${tw} x ${th})"
[ "$tx" -ge 0 ] && [ $((tx + tw)) -le 1024 ] || fail "the Trash is not on the screen"

# The small program beside the column of tools, small enough that a picture
# of its whole window is within the size a picture file may hold.
PX=820 PY=30 PW=120 PH=100
wine "$E2E_DIR/PROBE.EXE" /window /linger /at=$PX,$PY,$PW,$PH >/dev/null 2>&1 &
PIDS+=($!)
PROBE_PID=$!
PROBE=$(window_matching '^probe$')
[ -n "$PROBE" ] || fail "the small program showed no window"
wine "$BUILD_WIN/glypho.exe" >/dev/null 2>&1 &
PIDS+=($!)
GLYPHO=$(window_matching '^Glypho$')
[ -n "$GLYPHO" ] || fail "GLYPHO did not start"
sleep 1

# The tool the drag starts on: the top one of the right-hand column.
top_tool() {
  local w x y ww hh
  for w in $(xdotool search --name '.' 2>/dev/null); do
    read -r x y ww hh < <(geometry "$w")
    if [ "$y" -le 5 ] && [ "$x" -ge 960 ] && [ "$ww" -lt 100 ]; then
      echo "$w $x $y $ww $hh"
      return 0
    fi
  done
}
TOP=$(top_tool)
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
read -r nx ny _ _ < <(geometry "$topw")
[ "$nx $ny" = "$topx $topy" ] || fail "the tool under the drag moved to $nx, $ny"
glypho_save across
qxf_to_ppm "$E2E_DIR/IMAGES/across.QXF" "$E2E_DIR/across.ppm"
convert "$ARTIFACTS/capture-before.png" -crop 150x100+$((ex + 1))+"$sy" +repage -flop \
  "$E2E_DIR/screen.ppm"
share=$(same_share "$E2E_DIR/across.ppm" "$E2E_DIR/screen.ppm")
echo "share of the area's pixels as the screen showed them: $share"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.98 else 1)" "$share" ||
  fail "the captured area is not the screen's"

# Window: the small program's whole window, as the screen showed it.
shot window-before
glypho_command w
xdotool mousemove $((PX + PW / 2)) $((PY + PH / 2)) click 1; sleep 1
glypho_save probe
read -r w h < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('<HH', d[4:8]))" "$E2E_DIR/IMAGES/probe.QXF")
echo "window capture: $w x $h, the window ${PW} x ${PH} with its frame"
[ "$w" = "$PW" ] && [ "$h" = "$PH" ] || fail "the capture is not the program's window"
qxf_to_ppm "$E2E_DIR/IMAGES/probe.QXF" "$E2E_DIR/probe.ppm"
convert "$ARTIFACTS/window-before.png" -crop "${w}x${h}+${PX}+${PY}" +repage "$E2E_DIR/window.ppm"
share=$(same_share "$E2E_DIR/probe.ppm" "$E2E_DIR/window.ppm")
echo "share of the window's pixels as the screen showed them: $share"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.98 else 1)" "$share" ||
  fail "the captured window is not the screen's"

# Area where the Capture menu had just been: the picture under the cover is
# the screen after the menu closed, as GLYPHO's window showed it before the
# menu opened, with no trace of the menu.
shot menu-before
glypho_command a
xdotool mousemove 20 48 mousedown 1; sleep 0.3
xdotool mousemove 70 70; sleep 0.2
xdotool mousemove 120 98; sleep 0.3
shot capture-where-the-menu-was
xdotool mouseup 1; sleep 1
glypho_save menu
qxf_to_ppm "$E2E_DIR/IMAGES/menu.QXF" "$E2E_DIR/menu.ppm"
convert "$ARTIFACTS/menu-before.png" -crop 100x50+20+48 +repage "$E2E_DIR/menu-screen.ppm"
share=$(same_share "$E2E_DIR/menu.ppm" "$E2E_DIR/menu-screen.ppm")
echo "share of the pixels where the menu was, as the screen showed them: $share"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.98 else 1)" "$share" ||
  fail "the capture kept the menu that had closed"
wincheck close Glypho || true

# The Size tool picks the program's window for the Runner tool: the Runner
# tool dropped on the Size tool, Yes, a click on the program's title bar.
read -r zx zy zw zh < <(geometry "$(window_matching '^Size$')")
read -r qx qy qw qh < <(geometry "$(window_matching '^Runner$')")
shot size-before
xdotool mousemove $((qx + 5)) $((qy + 5)) mousedown 1; sleep 0.2
xdotool mousemove $((zx + 20)) $((zy + 20)); sleep 0.2
xdotool mousemove $((zx + 10)) $((zy + 10)); sleep 0.3
xdotool mouseup 1
wincheck box any 20 Yes Mavlen >/dev/null || fail "no question of the Size tool"
sleep 1
xdotool mousemove $((PX + PW / 2)) $((PY + 5)); sleep 0.3
shot size-pick-over-other-window
xdotool click 1; sleep 1
# While the pick waits, the screen shows both tools where they are.
for rect in "${qw}x${qh}+${qx}+${qy}" "${zw}x${zh}+${zx}+${zy}"; do
  convert "$ARTIFACTS/size-before.png" -crop "$rect" +repage "$E2E_DIR/a.ppm"
  convert "$ARTIFACTS/size-pick-over-other-window.png" -crop "$rect" +repage "$E2E_DIR/b.ppm"
  share=$(same_share "$E2E_DIR/a.ppm" "$E2E_DIR/b.ppm")
  echo "share of the tool at $rect as before the drag, during the pick: $share"
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.98 else 1)" "$share" ||
    fail "the screen during the pick does not show the tool at $rect"
done
end_shell
# The tool file keeps the rectangle as left, right, top, bottom.
read -r l r t b < <(awk -F' , ' '$1 == "Runner" {print $10, $11, $12, $13}' "$TUL")
echo "Runner's rectangle in the tool file: $l, $t to $r, $b"
[ "$l" -le "$PX" ] && [ "$t" -le "$PY" ] && [ "$r" -ge $((PX + PW)) ] &&
  [ "$b" -ge $((PY + PH)) ] && [ "$r" -lt $((PX + PW + 40)) ] ||
  fail "the picked rectangle is not the program's window"

# The next start of the program through its tool opens it there.
wincheck close MavlenProbe || kill "$PROBE_PID" 2>/dev/null || true
for _ in $(seq 50); do [ -z "$(xdotool search --name '^probe$' 2>/dev/null)" ] && break; sleep 0.2; done
start_shell
double_click_tool Runner
P2=$(window_matching '^probe$')
[ -n "$P2" ] || fail "the Runner tool started no program"
sleep 1
read -r p2x p2y _ _ < <(geometry "$P2")
echo "the program opened at $p2x, $p2y"
[ $((p2x - l)) -le 10 ] && [ $((p2y - t)) -le 40 ] && [ "$p2x" -ge "$l" ] ||
  fail "the program did not open in the picked rectangle"
wincheck close MavlenProbe || true
end_shell
echo "PASS"
