#!/usr/bin/env bash
# The end of the shell and the trash: with trash management on, closing the
# shell empties the trash directory; with it off, what lies there stays. The
# shell is started from another directory and its process must end.
source "$(dirname "$0")/lib.sh"

TRASH=$E2E_DIR/MAVLEN/!TRASH
mkdir -p "$TRASH"
cd /

# ends_process PID: the shell's process is gone soon after its window.
ends_process() {
  local i
  for i in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  fail "the shell's process did not end"
}

for flags in 1 0; do
  printf 'kept through the session\r\n' >"$TRASH/LETTER.TXT"
  printf 'hidden too\r\n' >"$TRASH/.HIDDEN"
  E2E_SETTINGS=$(printf 'Flags=%s\r\n' "$flags")
  start_shell
  decline_import
  window_matching '^Trash$' >/dev/null
  [ -f "$TRASH/LETTER.TXT" ] || fail "the trash was emptied at the start (Flags=$flags)"
  end_shell
  ends_process "${PIDS[-1]}"
  if [ "$flags" = 1 ]; then
    [ "$(cat "$TRASH/LETTER.TXT")" = $'kept through the session\r' ] ||
      fail "trash management off, yet the trash lost its file"
    [ -f "$TRASH/.HIDDEN" ] || fail "trash management off, yet the hidden file went"
  else
    left=$(ls -A "$TRASH")
    [ -z "$left" ] || fail "trash management on, yet the trash still holds: $left"
  fi
done
[ -d "$TRASH" ] || fail "the trash directory itself went"
echo "PASS"
