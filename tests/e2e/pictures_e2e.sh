#!/usr/bin/env bash
# Every built-in picture as the running shell shows it: the ten basic tools
# and one user tool for each of the 56 user-tool pictures, named after its
# picture, laid out in a grid through the tool file. The screenshot is the
# README's contact sheet.
source "$(dirname "$0")/lib.sh"
RC=$(dirname "$0")/../../shell/resources/pictures.rc
TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

# A first start writes the basic tools at exit.
start_shell
decline_import
end_shell
[ -f "$TUL" ] || fail "no tool file written at exit"

python3 - "$RC" "$TUL" <<'EOF'
import re, sys
rc, tul = sys.argv[1:]
names = {int(n): s for n, s in re.findall(r'STRINGTABLE BEGIN (\d+) "([^"]+)" END', open(rc).read())}
basic = {n - 22: s for n, s in names.items() if 22 <= n < 86}
user = [names[n] for n in sorted(names) if n >= 86]
assert len(basic) == 10 and len(user) == 56, (len(basic), len(user))
lines = open(tul, newline='', encoding='latin-1').read().split('\r\n')
cell = lambda i: (12 + (i % 11) * 92, 12 + (i // 11) * 62)
out = []
for line in lines:
    if not line:
        continue
    f = line.split(' , ')
    kind = int(f[7]) & 15
    order = sorted(basic).index(kind)
    f[4], f[5] = map(str, cell(order))
    out.append(' , '.join(f))
for i, name in enumerate(user):
    x, y = cell(10 + i)
    out.append(f'{name} , C:\\APPS\\{name.upper()[:8]}.EXE , ? , ? , {x} , {y} , 1 , 8 , {i << 3}'
               f' , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , ')
open(tul, 'w', newline='', encoding='latin-1').write('\r\n'.join(out) + '\r\n')
EOF

start_shell
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --name '^WinWord$' 2>/dev/null | wc -l)" -ge 1 ] && break
  sleep 0.2
done
sleep 2
shot pictures-shell
end_shell
# Every tool is still in the file the shell wrote back.
[ "$(grep -c ' , ' "$TUL")" = 66 ] || fail "the shell did not keep all 66 tools"
# The grid: 11 columns of 92 pixels, 6 rows of 62.
convert "$ARTIFACTS/pictures-shell.png" -crop 1012x384+0+0 +repage "$ARTIFACTS/pictures-sheet.png"
echo "PASS"
