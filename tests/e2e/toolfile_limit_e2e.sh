#!/usr/bin/env bash
# A tool file with more tools than the shell holds, as a user meets it: 400
# user tools listed before the basic tools give one box for the whole load,
# and after a change and a close every line is back in the file; a file of
# 100,000 lines still lets the shell end at once when it is closed, so that
# the next start is not refused.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
mkdir -p "$(dirname "$TUL")"

# user_lines FIRST LAST: user tools in rows of 20 from the top left.
user_lines() {
  awk -v first="$1" -v last="$2" 'BEGIN {
    for (i = first; i <= last; i++)
      printf "user%d , C:\\U%d.EXE , ? , ? , %d , %d , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n",
        i, i, i % 20 * 48, int(i / 20) % 20 * 36
  }'
}
basic_lines() {
  local t name
  for t in 1 2 3 4 5 6 7 9 10; do
    name=$(echo "x Trash Help Notes Dir Copy Hide Opt x Size Tree" | cut -d' ' -f$((t + 1)))
    printf '%s , ? , ? , ? , 960 , %d , 1 , %d , %d , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n' \
      "$name" $((t * 60)) $t $((t * 8 + 4))
  done
  printf 'Desk , ? , ? , ? , 960 , 700 , 1 , 0 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n'
}

{ user_lines 0 399; basic_lines; } >"$TUL"
cp "$TUL" "$E2E_DIR/read.tul"
start_shell
boxes=$(wincheck box any 60 OK "Mavlen") || fail "no box for the tools not made"
echo "$boxes"
grep -q '^text: 150 tools were not made' <<<"$boxes" || fail "the box did not say how many: $boxes"
[ -n "$(window_matching '^Trash$')" ] || fail "no Trash made"
sleep 1
if wincheck box any 2 OK >/dev/null 2>&1; then fail "a second box came"; fi
shot toolfile-over-limit
# A change: the Trash moved by the mouse into the empty part of the screen.
xdotool mousemove 972 72 mousedown 1
for p in 900 800 700; do xdotool mousemove $p $((p - 100)); sleep 0.05; done
xdotool mouseup 1
sleep 0.5
shot toolfile-over-limit-moved
kill -0 "${PIDS[-1]}" 2>/dev/null || fail "the shell ended by itself after the Trash moved"
end_shell
[ "$(wc -l <"$TUL")" = 410 ] || fail "the file holds $(wc -l <"$TUL") lines, not 410"
diff <(grep -v '^Trash ' "$E2E_DIR/read.tul" | sort) <(grep -v '^Trash ' "$TUL" | sort) >&2 \
  || fail "lines changed or went missing"
diff <(sed -n 251,400p "$E2E_DIR/read.tul") <(tail -n 150 "$TUL") >&2 \
  || fail "the tools not made are not last, as read"
grep -q '^Trash , ? , ? , ? , 688 , 588 , ' "$TUL" || fail "the moved Trash was not saved: $(grep '^Trash ' "$TUL")"

# ms_since T0: milliseconds from T0 (a date +%s%N) until now.
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# 100,000 lines: the shell closed as soon as its window is there (while it
# makes its tools) and closed while its box shows. Each time the process
# itself ends within seconds (20 at most, for a loaded machine), hidden
# windows and all.
{ user_lines 0 99989; basic_lines; } >"$TUL"
for moment in start box; do
  t0=$(date +%s%N)
  start_shell
  if [ $moment = box ]; then
    wincheck wait '#32770' 120 >/dev/null || fail "no box for the big file"
    echo "the box came $(ms_since "$t0") ms after the start"
  fi
  closed=$(date +%s%N)
  wincheck close Mavlen || fail "no main window to close"
  for i in $(seq 400); do kill -0 "${PIDS[-1]}" 2>/dev/null || break; sleep 0.05; done
  kill -0 "${PIDS[-1]}" 2>/dev/null && fail "closed at the $moment, the shell still ran 20 s later"
  echo "closed at the $moment: the process ended $(ms_since "$closed") ms after the close"
done
# The next start is not refused, and gets the tools of the file.
start_shell
boxes=$(wincheck box any 120 OK "Mavlen") || fail "the next start showed no box"
grep -q '^text: 99740 tools were not made' <<<"$boxes" || fail "the next start said: $boxes"
end_shell
[ "$(wc -l <"$TUL")" = 100000 ] || fail "the big file holds $(wc -l <"$TUL") lines"
echo "PASS"
