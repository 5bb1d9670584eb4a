#!/usr/bin/env bash
# The native installer on a real pseudo-terminal: keys are read one by one
# without echo (backspace, arrow keys, Ctrl-C as a terminal sends them), the
# icon archive gets its directory as one argument whatever characters it
# holds, and SYSTEM.INI ends up with the shell line.
set -euo pipefail
BUILD_WIN=$1
NATIVE=$(cd "$BUILD_WIN/../native" && pwd)
DRIVE=$(dirname "$0")/setup_pty.py
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$T/dist" "$T/win"
for f in MAVLEN.EXE QXLIB.EXE GLYPHO.EXE SETUP_QX.EXE QX_READ.ME MAVLEN.MAN MAVLEN.INT \
         CHANGES.TXT NOTES.TXT MAVLEN.GRP; do
  printf 'file %s\r\n' "$f" >"$T/dist/$f"
done
cp "$NATIVE/archive_standin" "$T/dist/QXF_16.EXE"
: >"$T/win/win.com"
printf '[boot]\r\nshell=progman.exe\r\n[386Enh]\r\n' >"$T/win/system.ini"
cp "$T/win/system.ini" "$T/old.ini"
# An images directory a command interpreter would split and run.
pics="$T/my pics; touch INJECTED & x"
printf '[Mavlen]\r\nImageDir=%s\r\n' "$pics" >"$T/win/win.ini"

export QXF_STANDIN_LOG=$T/archive.log
status=0
python3 "$DRIVE" --cwd "$T/dist" --log "$T/out" \
  --expect 'setup Mavlen?\n[y/n] ' --send 'q\x1b[Ay' \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  --expect 'Is this ok? [y/n] ' --send y \
  --expect 'color mode?[y/n] ' --send y \
  --expect 'Do you know which?[y/n] ' --send y \
  --expect '16 color mode?[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  --expect 'Ready to continue?[y/n] ' --send y \
  --expect 'make Mavlen your shell?\n[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  -- "$NATIVE/setup_qx" "$T/win" 3 || status=$?
cat "$T/out"
[ $status = 0 ] || fail "exit code $status"
# No key was echoed; the stray key rang the bell and the arrow key was passed over.
grep -qxF $'Are you ready to install and setup Mavlen?' "$T/out" || fail "question"
grep -qxF $'[y/n] \a' "$T/out" || fail "no bell for the stray key, or a key was echoed"
grep -qxF "Setup running: QXF_16.EXE -e$pics" "$T/out" || fail "command text"
grep -qxF 'The image library is installed.' "$T/out" || fail "archive result"
[ "$(cat "$T/archive.log")" = "-e$pics"$'\n--' ] || fail "archive arguments: $(cat "$T/archive.log")"
[ ! -e "$T/dist/INJECTED" ] && [ ! -e "$T/win/INJECTED" ] || fail "the directory was run as a command"
[ -d "$pics" ] || fail "images directory not made"
printf '[boot]\r\n;shell=progman.exe\r\nshell=mavlen.exe\r\n[386Enh]\r\n' | cmp - "$T/win/system.ini" \
  || fail "SYSTEM.INI bytes"
cmp "$T/old.ini" "$T/win/system.bak" || fail "backup differs from the old file"
[ ! -e "$T/win/system.new" ] || fail "system.new left behind"
cmp "$T/dist/MAVLEN.GRP" "$T/win/MAVLEN.GRP" || fail "copy differs"
grep -qxF 'Mavlen 1.4 is now installed on your system as the shell.' "$T/out" || fail "final text"

# A typed directory: backspace as the terminal sends it (DEL), an arrow key,
# a tab and a slash (bells) and a trailing backslash; then Ctrl-C at the
# next question ends Setup with code 1.
typed=$(printf '%s' "$T/new/inst" | tr / '\\')
status=0
python3 "$DRIVE" --cwd "$T/dist" --log "$T/out2" \
  --expect 'setup Mavlen?\n[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  --expect 'Is this ok? [y/n] ' --send n \
  --expect 'install Mavlen:\n' --send "${typed//\\/\\\\}X\\x7f\\x1b[D\\t/\\\\\\r" \
  --expect 'Is this correct? [y/n] ' --send y \
  --expect 'color mode?[y/n] ' --ctrl-c \
  -- "$NATIVE/setup_qx" "$T/win" 3 || status=$?
cat "$T/out2"
[ $status = 1 ] || fail "Ctrl-C gave exit code $status"
grep -qxF "You entered:" "$T/out2" && grep -qxF "$typed" "$T/out2" || fail "typed path"
[ -f "$T/new/inst/MAVLEN.EXE" ] || fail "not installed into the typed directory"
grep -qF 'X'$'\b \b\a\a''\' "$T/out2" || fail "line editing echo"
echo PASS
