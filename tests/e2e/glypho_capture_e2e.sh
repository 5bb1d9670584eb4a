#!/usr/bin/env bash
# GLYPHO as a user drives it: capture an area of the screen, save it through
# the FileSave dialog into the images directory, check the file's bytes,
# load it back, run a second copy beside the first, and show the picture on
# a tool of the shell.
source "$(dirname "$0")/lib.sh"

# GLYPHO starts in ImageDir of WIN.INI; give it one of this run's own and put
# the user's WIN.INI back afterwards.
WININI=$WINEPREFIX/drive_c/windows/win.ini
cp "$WININI" "$E2E_DIR/win.ini.saved" 2>/dev/null || : >"$E2E_DIR/win.ini.saved"
restore_winini() { cp "$E2E_DIR/win.ini.saved" "$WININI"; }
trap 'restore_winini; cleanup' EXIT
mkdir -p "$E2E_DIR/IMAGES"
set_image_dir "$WININI" "$E2E_WIN\\IMAGES"

glypho_windows() { xdotool search --name '^Glypho$' 2>/dev/null || true; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.3; }
# wait_title TITLE: the X window of a dialog with that title.
wait_title() {
  local i w
  for i in $(seq 100); do
    w=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$w" ] && { sleep 0.3; echo "$w"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\""
}
# header FILE: width height widthBytes planes bits length
header() {
  python3 - "$1" <<'EOF'
import struct, sys, os
d = open(sys.argv[1], 'rb').read()
z, t, w, h, wb, p, b, z2 = struct.unpack('<HHHHHBBI', d[:16])
print(w, h, wb, p, b, len(d), z, z2)
EOF
}
save_as() {  # save_as NAME: File > Save..., type the name, OK
  focus "$MAIN"
  xdotool key alt+f; sleep 0.3; xdotool key s
  local d; d=$(wait_title 'Glypho - Save')
  focus "$d"
  xdotool key ctrl+a; xdotool type --delay 30 "$1"; xdotool key Return
  sleep 1
}
load() {  # load NAME: File > Load..., type the name, Open
  focus "$MAIN"
  xdotool key alt+f; sleep 0.3; xdotool key l
  local d; d=$(wait_title 'Glypho - Load')
  focus "$d"
  xdotool key ctrl+a; xdotool type --delay 30 "$1"; xdotool key Return
  sleep 1
}
capture_area() {  # capture_area X1 Y1 X2 Y2 (screen)
  focus "$MAIN"
  xdotool key alt+c; sleep 0.3; xdotool key a; sleep 0.3
  xdotool mousemove "$1" "$2" mousedown 1; sleep 0.2
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
  xdotool mousemove "$3" "$4"; sleep 0.3
  xdotool mouseup 1; sleep 1
}

wine "$BUILD_WIN/glypho.exe" >/dev/null 2>&1 &
PIDS+=($!)
wincheck wait Glypho 30 || fail "GLYPHO did not start"
sleep 1
MAIN=$(glypho_windows | head -1)
[ -n "$MAIN" ] || fail "no GLYPHO window on the display"
xdotool windowmove "$MAIN" 300 200; sleep 0.5

# A bigger view for the picture: Options > Displayed Size...
focus "$MAIN"
xdotool key alt+o; sleep 0.3; xdotool key s
d=$(wait_title Glypho)
focus "$d"
xdotool key ctrl+a; xdotool type 120; xdotool key Tab ctrl+a; xdotool type 45; xdotool key Return
sleep 0.5

# The area: GLYPHO's own caption and menu bar, 120 x 45 pixels.
capture_area 300 200 420 245
shot glypho-captured
save_as shot
f=$E2E_DIR/IMAGES/shot.QXF
[ -f "$f" ] || fail "Save wrote no shot.QXF in the images directory"
read -r w h wb p b len z z2 < <(header "$f")
echo "shot.QXF: $w x $h, $wb bytes a line, $p plane(s), $b bits, $len bytes"
[ "$w $h $p $z $z2" = "120 45 1 0 0" ] || fail "header: $w $h $p $z $z2"
[ "$len" = $((16 + wb * h)) ] || fail "length $len is not 16 + bits"
[ "$wb" -ge $((w * b / 8)) ] || fail "lines of $wb bytes are too short"

# Something else on the clipboard, then the file back: saving it again
# gives the same bytes.
capture_area 310 210 330 230
shot glypho-other
load shot
shot glypho-loaded
save_as again
cmp "$f" "$E2E_DIR/IMAGES/again.QXF" || fail "the loaded image is not the saved one"

# A picture of a tool's size, 32 x 32, for the shell below.
capture_area 300 200 332 232
save_as icon
icon=$E2E_DIR/IMAGES/icon.QXF
[ -f "$icon" ] || fail "Save wrote no icon.QXF"

# A second copy works beside the first and shows the same clipboard.
wine "$BUILD_WIN/glypho.exe" >/dev/null 2>&1 &
PIDS+=($!)
for i in $(seq 100); do [ "$(glypho_windows | wc -l)" -ge 2 ] && break; sleep 0.1; done
[ "$(glypho_windows | wc -l)" -ge 2 ] || fail "the second copy made no window"
sleep 1
shot glypho-two-copies

for n in 1 2; do wincheck close Glypho || fail "no GLYPHO window to close"; sleep 0.5; done
for i in $(seq 100); do wincheck wait Glypho 0 >/dev/null 2>&1 || break; sleep 0.1; done
wincheck wait Glypho 0 >/dev/null 2>&1 && fail "GLYPHO did not end"

# The saved picture on a tool of the shell: a user tool whose image is
# "icon" shows the captured pixels.
mkdir -p "$E2E_DIR/MAVLEN/IMAGES" "$E2E_DIR/MAVLEN/TOOLS"
cp "$icon" "$E2E_DIR/MAVLEN/IMAGES/icon.QXF"
printf 'Shot , C:\\APPS\\SHOT.EXE , ? , ? , 100 , 100 , 1 , 8 , 0 , -1 , -1 , -1 , -1 , 1 , icon , ? , ? , ? , ? , \r\n' \
  >"$E2E_DIR/MAVLEN/TOOLS/mavlen.tul"
python3 - "$icon" "$E2E_DIR/icon.ppm" <<'EOF'
# The file's pixels as a picture: lines of widthBytes, top line first.
import struct, sys
d = open(sys.argv[1], 'rb').read()
_, _, w, h, wb, _, b, _ = struct.unpack('<HHHHHBBI', d[:16])
step = b // 8
out = bytearray()
for y in range(h):
    line = d[16 + y * wb:16 + (y + 1) * wb]
    for x in range(w):
        px = line[x * step:x * step + 3]
        out += bytes((px[2], px[1], px[0]))
open(sys.argv[2], 'wb').write(b'P6 %d %d 255\n' % (w, h) + out)
EOF
start_shell
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Shot$' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1
shot glypho-tool
# The tool at 100, 100 shows the picture shrunk to its size, below its name.
convert "$ARTIFACTS/glypho-tool.png" -crop 40x60+98+98 +repage "$E2E_DIR/tool.ppm"
share=$(python3 "$(dirname "$0")/picture_match.py" "$E2E_DIR/tool.ppm" "$E2E_DIR/icon.ppm")
echo "share of the saved picture's pixels on the tool: $share"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.9 else 1)" "$share" ||
  fail "the tool does not show the saved picture"
end_shell
echo "PASS"
