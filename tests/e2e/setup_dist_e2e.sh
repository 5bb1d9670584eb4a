#!/usr/bin/env bash
# The distribution folder, installed with SETUP_QX into the Windows
# directory of a fresh Wine prefix, starts the shell; the group file it
# carries reads back as the shell's import reads it.
set -euo pipefail
BUILD_WIN=$1
: "${DISPLAY:?the test command sets DISPLAY}"
ARTIFACTS=${MAVLEN_ARTIFACTS:-$BUILD_WIN/artifacts}
mkdir -p "$ARTIFACTS"
DRIVE=$(dirname "$0")/setup_pty.py
DIST=$BUILD_WIN/dist
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
export WINEPREFIX=$BUILD_WIN/setup-dist-prefix
fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT

for f in MAVLEN.EXE QXLIB.EXE GLYPHO.EXE SETUP_QX.EXE QX_READ.ME MAVLEN.MAN MAVLEN.INT \
         CHANGES.TXT NOTES.TXT MAVLEN.GRP; do
  [ -s "$DIST/$f" ] || fail "$f missing from the distribution"
done
python3 - "$DIST/MAVLEN.GRP" <<'PY' || fail "MAVLEN.GRP"
import struct, sys
d = open(sys.argv[1], "rb").read()
assert d[:4] == b"PMCC"
def s(at): return d[at:d.index(b"\0", at)].decode()
w = lambda at: struct.unpack_from("<H", d, at)[0]
items, k = [], 0
while 34 + 2 * k + 2 <= len(d) and w(34 + 2 * k):
    e = w(34 + 2 * k); items.append((s(w(e + 18)), s(w(e + 20)))); k += 1
assert s(w(22)) == "Mavlen", s(w(22))
assert items == [("Mavlen", "MAVLEN.EXE"), ("Glypho", "GLYPHO.EXE"),
                 ("Mavlen Setup", "SETUP_QX.EXE")], items
PY

rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
WINDIR=$WINEPREFIX/drive_c/windows
: >"$WINDIR/win.com"
printf '[boot]\r\nshell=progman.exe\r\n' >>"$WINDIR/system.ini"

status=0
python3 "$DRIVE" --cwd "$DIST" --log "$ARTIFACTS/setup-dist.txt" \
  --expect 'setup Mavlen?\n[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  --expect 'Is this ok? [y/n] ' --send y \
  --expect 'color mode?[y/n] ' --send n \
  --expect 'make Mavlen your shell?\n[y/n] ' --send y \
  --expect 'Continue Mavlen Setup? \n[y/n] ' --send y \
  -- wine SETUP_QX.EXE 'C:\windows' 3 || status=$?
cat "$ARTIFACTS/setup-dist.txt"
[ $status = 0 ] || fail "setup exit code $status"
# The icon archives are not part of this distribution: the check names
# them and goes on.
grep -qF "Missing Mavlen file 'QXF_16.EXE'" "$ARTIFACTS/setup-dist.txt" || fail "check text"
grep -qxF 'Some Mavlen files are missing.' "$ARTIFACTS/setup-dist.txt" || fail "check text"
for f in MAVLEN.EXE QXLIB.EXE GLYPHO.EXE SETUP_QX.EXE MAVLEN.MAN MAVLEN.GRP; do
  cmp "$DIST/$f" "$WINDIR/$f" || fail "$f not installed"
done
grep -q '^shell=mavlen.exe' "$WINDIR/system.ini" || fail "SYSTEM.INI not changed"

wine 'C:\windows\MAVLEN.EXE' /noshell >/dev/null 2>&1 &
shell=$!
wine "$BUILD_WIN/wincheck.exe" wait Mavlen 30 || fail "the installed shell did not start"
wine "$BUILD_WIN/wincheck.exe" box any 30 No "Mavlen - Make User Tools" >/dev/null ||
  fail "the first start did not offer the group import"
sleep 1
import -window root "$ARTIFACTS/setup-dist-installed.png" || true
[ -d "$WINEPREFIX/drive_c/MAVLEN/TOOLS" ] || fail "the shell made no working directories"
wine "$BUILD_WIN/wincheck.exe" close Mavlen || fail "no main window to close"
for i in $(seq 100); do
  kill -0 $shell 2>/dev/null || break
  sleep 0.1
done
kill -0 $shell 2>/dev/null && fail "the shell did not end"
echo PASS
