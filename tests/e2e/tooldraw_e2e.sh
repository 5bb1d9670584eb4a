#!/usr/bin/env bash
# How a tool looks on the screen: a real double-click, a drag that the
# right button cancels and a drag let go on a free place leave no pixel of
# the moving outline on the tool or around its corners, and a label in
# "Tms Rmn" is drawn in another face than one in "Helv".
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

# start_with_face CODE: the shell with its tool labels in that face (352
# "Helv", 353 "Tms Rmn"), as the font dialog stores it.
start_with_face() {
  printf '[Mavlen]\r\nMavlenDir=%s\\MAVLEN\r\nTFType=%s\r\n' "$E2E_WIN" "$1" >"$E2E_DIR/mavlen.ini"
  wine "$BUILD_WIN/mavlen.exe" /noshell "/ini=$E2E_WIN\\mavlen.ini" >/dev/null 2>&1 &
  PIDS+=($!)
  wincheck wait Mavlen 30 || fail "the shell did not start"
}

# tool_shot NAME TOOL: the tool's window and 4 pixels around it.
tool_shot() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$(window_matching "^$2\$")")"
  import -window root -crop "$((WIDTH + 8))x$((HEIGHT + 8))+$((X - 4))+$((Y - 4))" +repage \
    "$ARTIFACTS/$1.png"
}
# differing_pixels A B: how many pixels of the two shots differ; shots of
# two sizes fail the test, since they tell nothing of the faces.
differing_pixels() {
  local n
  n=$(compare -metric AE "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1 || true)
  [[ $n =~ ^[0-9]+$ ]] || fail "$1 and $2 cannot be compared: $n"
  echo "$n"
}

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell

# A double-click on the Dir tool: the tool before it and after it, once
# the directory window it opens (away from the tool) is up.
start_with_face 352
[ -n "$(window_matching '^Dir$')" ] || fail "no Dir tool"
sleep 1
tool_shot tooldraw-dir-before Dir
double_click_tool Dir
[ -n "$(window_matching '^[A-Z]:\\' 100)" ] || fail "the double-click opened no directory window"
xdotool mousemove 500 600
sleep 1
tool_shot tooldraw-dir-after Dir
shot tooldraw-after-double-click
n=$(differing_pixels tooldraw-dir-before tooldraw-dir-after)
[ "$n" = 0 ] || fail "the double-click left $n pixels changed on or around the Dir tool"

# A drag cancelled by the right button: the tool is back, outline and all gone.
tool_shot tooldraw-copy-before Copy
read -r cx cy < <(awk -F' , ' '$1 == "Copy" {print $5, $6; exit}' "$TUL")
xdotool mousemove $((cx + 12)) $((cy + 20)) mousedown 1
for step in 1 2 3; do
  xdotool mousemove $((cx + 12 - 10 * step)) $((cy + 20 + 5 * step))
  sleep 0.05
done
xdotool mousedown 3
sleep 0.1
xdotool mouseup 3 mouseup 1 mousemove 500 600
sleep 1
tool_shot tooldraw-copy-after Copy
n=$(differing_pixels tooldraw-copy-before tooldraw-copy-after)
[ "$n" = 0 ] || fail "the cancelled drag left $n pixels changed on or around the Copy tool"

# A drag let go on a free place: the tool there looks as it did at home.
# The directory window of the double-click goes first, so that the place is
# free whatever slot that window took.
wincheck close QX_Dir >/dev/null 2>&1 || true
for _ in $(seq 50); do [ -z "$(xdotool search --name '^[A-Z]:\\' 2>/dev/null)" ] && break; sleep 0.1; done
xdotool mousemove $((cx + 12)) $((cy + 20)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((cx + 12 - 50 * step)) $((cy + 20 + 20 * step))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
xdotool mousemove 500 600
sleep 1
read -r nx ny _ _ < <(geometry "$(window_matching '^Copy$')")
[ "$nx" != "$cx" ] || fail "the Copy tool was not moved"
tool_shot tooldraw-copy-dropped Copy
n=$(differing_pixels tooldraw-copy-before tooldraw-copy-dropped)
[ "$n" = 0 ] || fail "the drop left $n pixels changed on or around the Copy tool"

tool_shot tooldraw-helv Desk
end_shell

start_with_face 353
[ -n "$(window_matching '^Desk$')" ] || fail "no Desk tool"
sleep 1
tool_shot tooldraw-tmsrmn Desk
shot tooldraw-tmsrmn-screen
n=$(differing_pixels tooldraw-helv tooldraw-tmsrmn)
[ "$n" != 0 ] || fail "the label in Tms Rmn looks the same as the one in Helv"
end_shell
echo PASS
