#!/usr/bin/env bash
# Kills during a save: the shell is closed with changed tools and killed at
# a random moment of the save that follows. Each kill must leave the old or
# the new tool file whole, and a whole backup (the previous one or the old
# file); what a kill leaves beside them is gone after the next start.
# KILLS (default 10) sets how many.
source "$(dirname "$0")/lib.sh"

TOOLS=$E2E_DIR/MAVLEN/TOOLS
TUL=$TOOLS/mavlen.tul
BAK=$TOOLS/mavlen_.tul
mkdir -p "$TOOLS"

# A large file, so that a save lasts long enough to be cut: 100,000 lines
# (the tools beyond the limit are written back as read), and no Size tool,
# so that the shell makes one and has changed tools to save.
awk 'BEGIN {
  for (i = 0; i < 99990; i++)
    printf "user%d , C:\\U%d.EXE , ? , ? , %d , %d , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n",
      i, i, i % 20 * 48, int(i / 20) % 20 * 36
}' >"$E2E_DIR/old.tul"
for t in 1 2 3 4 5 6 7 10; do
  printf 'Basic%d , ? , ? , ? , 960 , %d , 1 , %d , %d , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n' \
    $t $((t * 60)) $t $((t * 8 + 4)) >>"$E2E_DIR/old.tul"
done
printf 'Desk , ? , ? , ? , 960 , 700 , 1 , 0 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n' \
  >>"$E2E_DIR/old.tul"
printf 'previous backup\r\n' >"$E2E_DIR/previous.tul"

# run_until_save: starts the shell on the old files and closes it once its
# tools are there; the save then runs.
run_until_save() {
  cp "$E2E_DIR/old.tul" "$TUL"
  cp "$E2E_DIR/previous.tul" "$BAK"
  start_shell
  wincheck box any 120 OK "Mavlen" >/dev/null || fail "no box for the tools not made"
  [ -n "$(window_matching '^Size$')" ] || fail "no Size tool made"
  wincheck close Mavlen || fail "no main window to close"
}

same() { cmp -s "$1" "$2"; }

# One save to the end gives the new file, and how long a save lasts.
run_until_save
t0=$(date +%s%N)
while kill -0 "${PIDS[-1]}" 2>/dev/null; do sleep 0.02; done
span=$((($(date +%s%N) - t0) / 1000000))
cp "$TUL" "$E2E_DIR/new.tul"
same "$BAK" "$E2E_DIR/old.tul" || fail "a whole save left no backup of the old file"
grep -q '^Size , ' "$E2E_DIR/new.tul" || fail "the whole save did not write the new Size tool"
echo "a save from the close to the end of the process: $span ms"

kills=${KILLS:-10}
old_new=0
for k in $(seq "$kills"); do
  run_until_save
  delay=$((RANDOM % (span + 1)))
  sleep "$(awk -v d="$delay" 'BEGIN { printf "%.3f", d / 1000 }')"
  # Only while it runs: once it has ended, its id may name another process.
  if jobs -p | grep -qx "${PIDS[-1]}"; then kill -9 "${PIDS[-1]}" 2>/dev/null || true; fi
  while kill -0 "${PIDS[-1]}" 2>/dev/null; do sleep 0.02; done
  if same "$TUL" "$E2E_DIR/old.tul"; then file=old
  elif same "$TUL" "$E2E_DIR/new.tul"; then file=new; old_new=$((old_new + 1))
  else fail "kill $k after $delay ms: the tool file is neither the old nor the new one"; fi
  if same "$BAK" "$E2E_DIR/previous.tul"; then backup=previous
  elif same "$BAK" "$E2E_DIR/old.tul"; then backup=old
  else fail "kill $k after $delay ms: the backup is not whole ($(stat -c %s "$BAK" 2>/dev/null || echo no) bytes)"; fi
  [ $file = new ] && [ $backup != old ] && fail "kill $k: a new tool file without the old one as backup"
  left=$(cd "$TOOLS" && ls mavlen\$.tmp mavlen_\$.tmp 2>/dev/null | tr '\n' ' ' || true)
  echo "kill $k after $delay ms: $file tool file, $backup backup, left: ${left:-nothing}"
done
echo "$kills kills: $((kills - old_new)) left the old file, $old_new the new one; every backup whole"

# The next start removes what the kills left and reads the tool file. The
# last kill may have left nothing, so partial files stand in for it.
[ -e "$TOOLS/mavlen\$.tmp" ] || head -c 65536 "$E2E_DIR/new.tul" >"$TOOLS/mavlen\$.tmp"
[ -e "$TOOLS/mavlen_\$.tmp" ] || head -c 65536 "$E2E_DIR/old.tul" >"$TOOLS/mavlen_\$.tmp"
start_shell
wincheck box any 120 OK "Mavlen" >/dev/null || true
[ -e "$TOOLS/mavlen\$.tmp" ] && fail "a leftover mavlen\$.tmp survived the start"
[ -e "$TOOLS/mavlen_\$.tmp" ] && fail "a leftover mavlen_\$.tmp survived the start"
end_shell
echo "PASS"
