#!/usr/bin/env bash
# The Options tool in the running shell, worked with the real mouse and
# keyboard: a double-click opens the general options, where a blanking time
# typed and Enter are written to the settings; the Trash dragged onto the
# Options tool opens the Trash's options. A screenshot of each.
source "$(dirname "$0")/lib.sh"

# window_of TITLE: the first window with exactly that title, waiting for it.
window_of() { window_matching "^$1\$"; }

# gone TITLE: waits until no window has that title.
gone() {
  local i
  for i in $(seq 50); do
    [ -z "$(xdotool search --name "^$1\$" 2>/dev/null || true)" ] && return 0
    sleep 0.2
  done
  return 1
}

start_shell
decline_import
opt=$(window_of Opt)
trash=$(window_of Trash)
[ -n "$opt" ] && [ -n "$trash" ] || fail "the Options tool or the Trash is missing"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$opt")"
ox=$X oy=$Y
eval "$(xdotool getwindowgeometry --shell "$trash")"
tx=$X ty=$Y

# A double-click on the Options tool: the general options, the blanking
# time's field holding the focus with its text selected.
xdotool mousemove $((ox + 10)) $((oy + 10)) click --repeat 2 --delay 80 1
general=$(window_of "General Options")
[ -n "$general" ] || fail "no general options after the double-click"
sleep 0.5
shot options-general-running
focus_window "$general"
sleep 0.2
xdotool type --delay 50 45
xdotool key Return
gone "General Options" || fail "Enter did not close the general options"
tr -d '\r' <"$E2E_DIR/mavlen.ini" | grep -qx 'Blanking=45' || fail "the blanking time was not written"

# The Trash dragged by its corner onto the Options tool: its options.
xdotool mousemove $((tx + 5)) $((ty + 5)) mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove $((tx + 5 + (ox + 4 - tx) * step / 4)) $((ty + 5 + (oy + 4 - ty) * step / 4))
  sleep 0.05
done
xdotool mouseup 1
[ -n "$(window_of "Options Tool")" ] || fail "no tool options after the drop"
sleep 0.5
shot options-tool-running
box=$(wincheck box any 20 Cancel "Options Tool" | tr -d '\r') || fail "the tool options did not close"
grep -q 'Displayed Name:' <<<"$box" || fail "the tool options showed no name field"
gone "Options Tool" || fail "Cancel did not close the tool options"

end_shell
echo "PASS"
