#!/usr/bin/env bash
# The screen goes dark after the idle time set in the settings file, shows
# the user's name line, and comes back when the user moves the mouse.
source "$(dirname "$0")/lib.sh"

# The shell with a short idle time and a name line in its settings file.
printf '[Mavlen]\r\nMavlenDir=%s\\MAVLEN\r\nBlanking=2\r\nBlankName=Back at five\r\n' \
  "$E2E_WIN" >"$E2E_DIR/mavlen.ini"
wine "$BUILD_WIN/mavlen.exe" /noshell "/ini=$E2E_WIN\\mavlen.ini" >/dev/null 2>&1 &
PIDS+=($!)
wincheck wait Mavlen 30 || fail "the shell did not start"
decline_import
# blanker_shown: the blanker window is on the screen.
blanker_shown() { xdotool search --onlyvisible --name 'Blanker Window' >/dev/null 2>&1; }

xdotool mousemove 500 400
sleep 1
shot blanker-before
blanker_shown && fail "the screen went dark before the idle time"

# Ticks come every 2 s: dark at the latest 4 s after the last input.
for _ in $(seq 60); do blanker_shown && break; sleep 0.2; done
blanker_shown || fail "the screen did not go dark"
sleep 1
shot blanker
# Black all over but for one small box: the name line, " Mavlen ", the icon
# and the polygon; the shell's own windows are covered.
lit=$(convert "$ARTIFACTS/blanker.png" -bordercolor black -border 1 -fuzz 2% -trim -format '%w %h' info:)
echo "lit part of the blank screen: $lit"
read -r w h <<<"$lit"
[ "$w" -gt 20 ] && [ "$w" -lt 300 ] && [ "$h" -gt 40 ] && [ "$h" -lt 300 ] ||
  fail "not a dark screen with one small box ($lit)"

xdotool mousemove 620 450
for _ in $(seq 40); do blanker_shown || break; sleep 0.2; done
blanker_shown && fail "moving the mouse did not bring the screen back"
shot blanker-after

end_shell
echo "PASS"
