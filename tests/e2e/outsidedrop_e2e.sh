#!/usr/bin/env bash
# A file dragged from another program onto the shell with the real mouse:
# dropped on the Dir tool it is copied into the tool's directory, and the
# dragging program learns that it was copied (the original stays); dropped
# on the shell's icon it becomes a user tool on the top desk.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
mkdir -p "$E2E_DIR/INTO" "$E2E_DIR/SRC"
printf 'quarterly figures\r\n' >"$E2E_DIR/SRC/REPORT.TXT"

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell
point_dir_tool "$TUL" "$E2E_WIN\\INTO"

start_shell
decline_import
[ -n "$(window_matching '^Dir$')" ] || fail "no Dir tool on the screen"
read -r tx ty < <(awk -F' , ' '$1 == "Dir" {print $5, $6; exit}' "$TUL")
MAVLEN_PROBE_OUT="$E2E_WIN\\effect.txt" wine "$BUILD_WIN/dragsource.exe" "/at=600,500,120,80" \
  "$E2E_WIN\\SRC\\REPORT.TXT" >/dev/null 2>&1 &
PIDS+=($!)
[ -n "$(window_matching '^dragsource$')" ] || fail "the dragging program did not start"
sleep 1
# drag_to X Y [SHOT]: presses on the file in the other program, carries it
# to the point and lets go there.
drag_to() {
  xdotool mousemove 660 540 mousedown 1
  sleep 0.5
  local i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $((660 + ($1 - 660) * i / 6)) $((540 + ($2 - 540) * i / 6))
    sleep 0.15
  done
  sleep 0.5
  [ -n "${3:-}" ] && shot "$3"
  xdotool mouseup 1
}
drag_to $((tx + 12)) $((ty + 12)) outsidedrop-over-dir-tool
for _ in $(seq 50); do
  [ -f "$E2E_DIR/INTO/REPORT.TXT" ] && break
  sleep 0.2
done
[ -f "$E2E_DIR/INTO/REPORT.TXT" ] || fail "the dropped file was not copied into the Dir tool's directory"
cmp -s "$E2E_DIR/SRC/REPORT.TXT" "$E2E_DIR/INTO/REPORT.TXT" || fail "the copy differs from the file"
[ -f "$E2E_DIR/SRC/REPORT.TXT" ] || fail "the dropped file left its place"
for _ in $(seq 25); do
  [ -s "$E2E_DIR/effect.txt" ] && break
  sleep 0.2
done
[ "$(tr -d '\r\n' <"$E2E_DIR/effect.txt" 2>/dev/null)" = 1 ] ||
  fail "the drag did not end in a copy (effect $(cat "$E2E_DIR/effect.txt" 2>/dev/null))"

read -r mx my mw mh < <(geometry "$(window_matching '^Mavlen$')")
sleep 1
drag_to $((mx + mw / 2)) $((my + mh / 2))
sleep 2
end_shell
grep -qaiF "$E2E_WIN\SRC\REPORT.TXT" "$TUL" ||
  fail "no user tool for the file dropped on the shell's icon in the tool file"
echo "outsidedrop: a file dragged from another program was copied by the Dir tool and made a tool on the shell's icon"
