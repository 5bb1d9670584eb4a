#!/usr/bin/env bash
# Tools made for programs show the programs' own icons: GLYPHO, Notepad,
# the registry editor and Wine's file manager, each as a user tool with the
# program picture; with ProgramIcons=0 the same tools show the built-in
# picture again.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell

cp "$BUILD_WIN/glypho.exe" "$E2E_DIR/GLYPHO.EXE"
x=40
for tool in "GLYPHO|$E2E_WIN\\GLYPHO.EXE" "Notepad|C:\\windows\\notepad.exe" \
            "Regedit|C:\\windows\\regedit.exe" "Files|C:\\windows\\system32\\winefile.exe"; do
  printf '%s , %s , ? , ? , %d , 200 , 1 , 8 , 20 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n' \
    "${tool%%|*}" "${tool#*|}" "$x" >>"$TUL"
  x=$((x + 90))
done

# tools_shot NAME: the strip of the screen that holds the four tools.
tools_shot() {
  sleep 1
  import -window root -crop 400x110+20+180 +repage "$ARTIFACTS/$1.png"
}

E2E_SETTINGS=$(printf 'ProgramIcons=1\r\n')
start_shell
[ -n "$(window_matching '^Notepad$')" ] || fail "no Notepad tool"
tools_shot progicons
end_shell

E2E_SETTINGS=
start_shell
[ -n "$(window_matching '^Notepad$')" ] || fail "no Notepad tool"
tools_shot progicons-off
end_shell

n=$(compare -metric AE "$ARTIFACTS/progicons.png" "$ARTIFACTS/progicons-off.png" null: 2>&1 || true)
[[ $n =~ ^[0-9]+$ ]] || fail "the shots cannot be compared: $n"
[ "$n" -gt 400 ] || fail "the tools look the same with and without program icons ($n pixels differ)"
echo "PASS"
