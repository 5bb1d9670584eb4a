#!/usr/bin/env bash
# setup_qx.exe under Wine on a pseudo-terminal: _getch reads the keys, the
# stand-in archive gets the images directory as one argument even with
# blanks and "&" in it, and SYSTEM.INI gets the shell line with CR LF.
source "$(dirname "$0")/lib.sh"
DRIVE=$(dirname "$0")/setup_pty.py

dist=$E2E_DIR/dist win=$E2E_DIR/win
mkdir -p "$dist" "$win"
for f in MAVLEN.EXE QXLIB.EXE GLYPHO.EXE QX_READ.ME MAVLEN.MAN MAVLEN.INT CHANGES.TXT \
         NOTES.TXT MAVLEN.GRP; do
  printf 'file %s\r\n' "$f" >"$dist/$f"
done
cp "$BUILD_WIN/setup_qx.exe" "$dist/SETUP_QX.EXE"
cp "$BUILD_WIN/archive_standin.exe" "$dist/QXF_256.EXE"
: >"$win/win.com"
printf '[boot]\r\nshell=progman.exe\r\nmouse.drv=mouse.drv\r\n' >"$win/system.ini"
cp "$win/system.ini" "$E2E_DIR/old.ini"
pics="$E2E_WIN\\my pics & echo INJECTED"
printf '[Mavlen]\r\nMavlenDir=C:\\NOWHERE\r\nImageDir=%s\r\n' "$pics" >"$win/win.ini"

export QXF_STANDIN_LOG="$E2E_WIN\\archive.log"
status=0
python3 "$DRIVE" --cwd "$dist" --log "$E2E_DIR/out" \
  --expect 'setup Mavlen?\n[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  --expect 'Is this ok? [y/n] ' --send y \
  --expect 'color mode?[y/n] ' --send y \
  --expect 'Do you know which?[y/n] ' --send y \
  --expect '16 color mode?[y/n] ' --send n \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  --expect 'Ready to continue?[y/n] ' --send y \
  --expect 'make Mavlen your shell?\n[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  -- wine SETUP_QX.EXE "$E2E_WIN\\win\\" 3 || status=$?
cat "$E2E_DIR/out"
[ $status = 0 ] || fail "exit code $status"
grep -qxF "Setup running: QXF_256.EXE -e$pics" "$E2E_DIR/out" || fail "command text"
grep -qxF 'The image library is installed.' "$E2E_DIR/out" || fail "archive result"
[ "$(tr -d '\r' <"$E2E_DIR/archive.log")" = "-e$pics"$'\n--' ] ||
  fail "archive arguments: $(cat "$E2E_DIR/archive.log")"
[ -d "$E2E_DIR/my pics & echo INJECTED" ] || fail "images directory not made"
printf '[boot]\r\n;shell=progman.exe\r\nshell=mavlen.exe\r\nmouse.drv=mouse.drv\r\n' |
  cmp - "$win/system.ini" || fail "SYSTEM.INI bytes"
cmp "$E2E_DIR/old.ini" "$win/system.bak" || fail "backup differs from the old file"
[ ! -e "$win/system.new" ] || fail "system.new left behind"
cmp "$dist/SETUP_QX.EXE" "$win/SETUP_QX.EXE" || fail "copy differs"
grep -qxF 'Mavlen 1.4 is now installed on your system as the shell.' "$E2E_DIR/out" ||
  fail "final text"
echo PASS
