# The e2e harness: start the built programs as a user would, in the test
# run's Wine prefix and Xvfb display, drive them with xdotool, and keep
# screenshots in $MAVLEN_ARTIFACTS.
set -euo pipefail
BUILD_WIN=$1
ARTIFACTS=${MAVLEN_ARTIFACTS:-$BUILD_WIN/artifacts}
mkdir -p "$ARTIFACTS"
: "${WINEPREFIX:?the test command sets WINEPREFIX}"
: "${DISPLAY:?the test command sets DISPLAY}"
export WINEDEBUG=-all

E2E_DIR=$(mktemp -d "$WINEPREFIX/drive_c/e2e.XXXXXX")
E2E_WIN='C:\'$(basename "$E2E_DIR")
PIDS=()
# prefix_programs: the ids of the Windows programs running in this test's
# own Wine prefix (a program started by the shell, say the notes program,
# is no job of this script).
in_prefix() { tr '\0' '\n' 2>/dev/null <"/proc/$1/environ" | grep -qxF "WINEPREFIX=${WINEPREFIX:-}"; }
prefix_programs() {
  local p
  for p in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$p/cmdline" | grep -qiE '\.exe$' || continue
    in_prefix "${p#/proc/}" && echo "${p#/proc/}"
  done
  return 0
}
E2E_BEFORE=$(prefix_programs)
cleanup() {
  local p
  # Only the programs still running as this script's jobs: the id of one
  # that has ended may by now name another process. Then the programs of
  # this prefix that came during the scenario, so that a failed one leaves
  # no window to the next.
  for p in $(jobs -p); do kill "$p" 2>/dev/null || true; done
  if [ -n "${WINEPREFIX:-}" ]; then
    for p in $(prefix_programs); do
      grep -qx "$p" <<<"$E2E_BEFORE" || kill "$p" 2>/dev/null || true
    done
  fi
  rm -rf "$E2E_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
wincheck() { wine "$BUILD_WIN/wincheck.exe" "$@"; }
shot() { import -window root "$ARTIFACTS/$1.png"; echo "screenshot: $ARTIFACTS/$1.png"; }

# set_image_dir WININI VALUE: ImageDir in the first [Mavlen] section of that
# WIN.INI, the one the platform reads, whatever sections earlier tests left.
set_image_dir() {
  python3 - "$1" "$2" <<'PY'
# ImageDir in the first [Mavlen] section: the one the platform reads.
import sys
path, value = sys.argv[1], sys.argv[2]
try:
    lines = open(path, newline='').read().split('\r\n')
except FileNotFoundError:
    lines = []
lines = [l for l in lines if l]
out, in_section, done = [], False, False
for line in lines:
    if line.startswith('['):
        if in_section and not done:
            out.append('ImageDir=' + value)
            done = True
        in_section = line.strip().lower() == '[mavlen]' and not done
    elif in_section and line.lower().startswith('imagedir='):
        continue
    out.append(line)
if not done:
    if not in_section:
        out.append('[Mavlen]')
    out.append('ImageDir=' + value)
open(path, 'w', newline='').write('\r\n'.join(out) + '\r\n')
PY
}

# window_matching REGEX [TRIES]: the first X window whose title matches,
# asked again every 0.2 s up to TRIES times (50); empty when none came.
window_matching() {
  local w= i
  for i in $(seq "${2:-50}"); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.2
  done
  echo "$w"
}

# geometry WINDOW: its x y width height on the screen.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    $1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2}
    END {print x, y, w, h}'
}

# focus_window WIN: gives WIN the keyboard focus, waiting for it to be shown:
# a window found by name may not be mapped yet, and X refuses the focus of
# an unmapped window.
focus_window() {
  local i
  for i in $(seq 50); do
    xdotool windowfocus "$1" 2>/dev/null && { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "could not focus window $1"
}

# double_click_tool NAME: double-clicks the tool of that name where its line
# in the tool file $TUL places it, once the shell shows it.
double_click_tool() {
  local x y
  read -r x y < <(awk -F' , ' -v name="$1" '$1 == name {print $5, $6; exit}' "$TUL")
  [ -n "$(window_matching "^$1\$")" ] || fail "no $1 tool on the screen"
  sleep 1
  xdotool mousemove $((x + 12)) $((y + 12)) click --repeat 2 --delay 80 1
}

# point_dir_tool TUL DIRECTORY: the Dir tool of that tool file on the
# directory, in the Long view sorted by name (view, sort and options bytes
# with bit 7 set).
point_dir_tool() {
  python3 - "$1" "$2" <<'EOF'
import sys
path, directory = sys.argv[1], sys.argv[2].encode()
lines = open(path, 'rb').read().split(b'\r\n')
for i, line in enumerate(lines):
    if line.startswith(b'Dir , '):
        f = line.split(b' , ')
        f[2] = directory
        f[3] = b'A\xbd\x81\x80*.*'
        lines[i] = b' , '.join(f)
open(path, 'wb').write(b'\r\n'.join(lines))
EOF
}

# program_manager_group: the group file a Windows 3.0 setup leaves in the
# Windows directory, so that a start with no user tool has groups to offer.
program_manager_group() {
  local windir=$WINEPREFIX/drive_c/windows
  compgen -G "$windir/*.GRP" >/dev/null && return 0
  python3 - "$windir/MAIN.GRP" <<'PY'
import struct, sys
items = [(b'Notepad', b'NOTEPAD.EXE')]
table = 34 + 2 * (len(items) + 1)
head = bytearray(table + 24 * len(items))
head[0:4] = b'PMCC'
strings = bytearray()
def add(text):
    at = len(head) + len(strings)
    strings.extend(text + b'\0')
    return at
struct.pack_into('<H', head, 22, add(b'Main'))
struct.pack_into('<H', head, 32, len(items))
for n, (title, command) in enumerate(items):
    record = table + 24 * n
    struct.pack_into('<H', head, 34 + 2 * n, record)
    struct.pack_into('<H', head, record + 18, add(title))
    struct.pack_into('<H', head, record + 20, add(command))
open(sys.argv[1], 'wb').write(head + strings)
PY
}
# Also for the scenarios that start the shell without start_shell.
program_manager_group

# tree_wants_companion TUL: the Tree tool's settings in the tool file ask
# for the companion directory window (view, sort and options bytes with bit
# 7 set; options bit 0 is the companion).
tree_wants_companion() {
  python3 - "$1" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, 'rb').read().split(b'\r\n')
for i, line in enumerate(lines):
    if line.startswith(b'Tree , '):
        f = line.split(b' , ')
        f[3] = b'A\x81\x81\x81*.*'
        lines[i] = b' , '.join(f)
open(path, 'wb').write(b'\r\n'.join(lines))
PY
}

# start_shell ARGS...: mavlen.exe with a private settings file in E2E_DIR;
# E2E_SETTINGS holds further lines of its [Mavlen] section, each ending in
# CR LF. The scenarios check the 8.3 names of MS-DOS and the built-in
# pictures unless they set LongNames=1 or ProgramIcons=1 there (the first of
# two same keys is the one read).
start_shell() {
  program_manager_group
  printf '[Mavlen]\r\nMavlenDir=%s\\MAVLEN\r\n%sLongNames=0\r\nProgramIcons=0\r\n' "$E2E_WIN" \
    "${E2E_SETTINGS:-}" \
    >"$E2E_DIR/mavlen.ini"
  wine "$BUILD_WIN/mavlen.exe" /noshell "/ini=$E2E_WIN\\mavlen.ini" "$@" >/dev/null 2>&1 &
  PIDS+=($!)
  wincheck wait Mavlen 30 || fail "the shell did not start"
}

# decline_import: a start with no user tool asks whether to make tools from
# the Program Manager's groups; answers No, as a user who wants none would.
decline_import() {
  wincheck box any 30 No "Mavlen - Make User Tools" >/dev/null || fail "no group import offer"
}

# end_shell: closes the main window as a user would and waits for the end.
end_shell() {
  wincheck close Mavlen || fail "no main window to close"
  local i
  for i in $(seq 100); do
    wincheck wait Mavlen 0 >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the shell did not end"
}
