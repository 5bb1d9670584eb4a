#!/usr/bin/env bash
# The tool file across runs of the real shell: a first start makes the basic
# tools and writes them at exit; a user tool added to the file is there at
# the next start, runs on a double-click and takes a tool dropped on it.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

start_shell
decline_import
window_matching '^Trash$' >/dev/null
sleep 1
shot toolfile-first-start
end_shell
[ -f "$TUL" ] || fail "no tool file written at exit"
lines=$(wc -l <"$TUL")
[ "$lines" = 10 ] || fail "the first start wrote $lines lines, not the ten basic tools"
grep -q '^Trash , ? , ? , ? , ' "$TUL" || fail "no Trash line"
grep -q '^Version=40' "$E2E_DIR/mavlen.ini" || fail "the version was not recorded"

# A user tool bound to the probe program, and a document tool to drop on it.
cp "$BUILD_WIN/launchprobe.exe" "$E2E_DIR/EDIT.EXE"
printf 'Editor , %s\\EDIT.EXE , ? , -x %%1 , 100 , 100 , 1 , 8 , 20 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n' \
  "$E2E_WIN" >>"$TUL"
printf 'Letter , C:\\A.TXT , ? , ? , 300 , 100 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n' >>"$TUL"
export MAVLEN_PROBE_OUT="$E2E_WIN\\probe.out"
OUT=$E2E_DIR/probe.out

start_shell
editor=$(window_matching '^Editor$')
[ -n "$editor" ] || fail "the user tool was not read back"
sleep 1
shot toolfile-user-tool

# Double-click: the program runs with the template and no dropped file.
xdotool mousemove 110 110 click --repeat 2 --delay 80 1
for i in $(seq 50); do [ -f "$OUT" ] && break; sleep 0.2; done
[ -f "$OUT" ] || fail "the double-click ran nothing"
tail=$(head -1 "$OUT" | tr -d '\r')
[ "$tail" = "-x " ] || fail "double-click tail was '$tail'"
rm -f "$OUT"

# Drop Letter on Editor: its top-left corner ends inside Editor.
xdotool mousemove 305 105 mousedown 1
for p in 250 200 150 115; do xdotool mousemove $p $p; sleep 0.05; done
xdotool mousemove 115 115 mouseup 1
for i in $(seq 50); do [ -f "$OUT" ] && break; sleep 0.2; done
[ -f "$OUT" ] || fail "the drop ran nothing"
tail=$(head -1 "$OUT" | tr -d '\r')
[ "$tail" = '-x C:\A.TXT' ] || fail "drop tail was '$tail'"
shot toolfile-after-drop

end_shell
grep -q '^Editor , .*EDIT.EXE , ? , -x %1 , 100 , 100 , ' "$TUL" || fail "the user tool was not kept"
echo "PASS"
