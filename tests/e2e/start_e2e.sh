#!/usr/bin/env bash
# The shell starts minimised, refuses a second copy, and ends when closed.
source "$(dirname "$0")/lib.sh"

start_shell
decline_import
sleep 1
shot start-minimised
for d in IMAGES '!TRASH' HELP NOTES TOOLS; do
  [ -d "$E2E_DIR/MAVLEN/$d" ] || fail "working directory $d missing"
done

wine "$BUILD_WIN/mavlen.exe" /noshell >/dev/null 2>&1 &
second=$!
box=$(wincheck box any 20 OK | tr -d "\r") || fail "no box from the second copy"
echo "$box"
grep -qx 'caption: Mavlen - Error' <<<"$box" || fail "wrong caption"
grep -qx 'text: You can run only one Mavlen at a time.' <<<"$box" || fail "wrong text"
wait $second || fail "the second copy failed"

end_shell
echo "PASS"
