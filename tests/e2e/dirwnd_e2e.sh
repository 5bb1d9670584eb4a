#!/usr/bin/env bash
# A Dir tool's directory window in the real shell: a double-click opens it
# in the Long view, clicks and keys select files and move the cursor frame,
# the View menu turns it to the Short view, and closing the shell stores
# that view in the Dir tool's line of the tool file.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell
grep -q '^Dir , ' "$TUL" || fail "no Dir tool in the first tool file"

# Files of several sizes and dates to list.
FILES=$E2E_DIR/FILES
mkdir -p "$FILES"
i=0
for f in AUTOEXEC.BAT BUDGET.WK1 CHAPTER1.DOC CHAPTER2.DOC CONFIG.SYS LETTER.TXT \
         MEMO.TXT NOTES.TXT PAINT.EXE README REPORT.DOC SETUP.EXE TODO.TXT; do
  head -c $(( (i * 7919) % 60000 + 12 )) /dev/zero >"$FILES/$f"
  touch -d "1990-05-07 $(( 8 + i % 12 )):$(( (i * 7) % 60 )):00" "$FILES/$f"
  i=$((i + 1))
done

# The Dir tool on that directory, in the Long view sorted by name (view,
# sort and options bytes with bit 7 set).
point_dir_tool "$TUL" "$E2E_WIN\\FILES"

start_shell
decline_import
double_click_tool Dir
win=$(window_matching '^C:\\E2E[^\\]*\\FILES$' 100)
[ -n "$win" ] || fail "the double-click opened no directory window on FILES"
focus_window "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
long_width=$WIDTH

# Row r of the list (row 0 stays empty) lies 16 r pixels below the first
# row, which begins 42 pixels below the window's top.
row() { echo $((Y + 42 + 16 * $1 + 8)); }
xdotool mousemove $((X + 40)) "$(row 2)" click 1
xdotool keydown ctrl mousemove $((X + 40)) "$(row 4)" click 1 keyup ctrl
xdotool key shift+Down
xdotool key Home
sleep 0.5
shot dirwindow-long

# View > Short: a narrower window; the list is read again.
xdotool key alt+v
sleep 0.3
xdotool key h
for i in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" -lt "$long_width" ] && break
  sleep 0.2
done
[ "$WIDTH" -lt "$long_width" ] || fail "View Short left the window $WIDTH wide"
xdotool mousemove $((X + 40)) "$(row 3)" click 1
xdotool keydown shift mousemove $((X + 40)) "$(row 5)" click 1 keyup shift
xdotool keydown ctrl mousemove $((X + 40)) "$(row 8)" click 1 keyup ctrl
xdotool key End
sleep 0.5
shot dirwindow-short

end_shell
python3 - "$TUL" <<'EOF' || fail "the Dir tool did not keep the Short view"
import sys
for line in open(sys.argv[1], 'rb').read().split(b'\r\n'):
    if line.startswith(b'Dir , '):
        sys.exit(0 if line.split(b' , ')[3] == b'A\x81\x81\x80*.*' else 1)
sys.exit(1)
EOF
echo "PASS"
