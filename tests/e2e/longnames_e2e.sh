#!/usr/bin/env bash
# Long names in the real shell, as a new user meets them: files and a folder
# with blanks, accents, Greek and Japanese, made on the Unix side of the
# drive; a Dir tool on that folder opens a window titled with the folder's
# long name and listing each file's long name, in the Long view and then
# the Short view, whose names flow into columns.
source "$(dirname "$0")/lib.sh"

TUL=$E2E_DIR/MAVLEN/TOOLS/mavlen.tul
E2E_SETTINGS=$(printf 'LongNames=1\r\n')

start_shell
decline_import
window_matching '^Dir$' >/dev/null
end_shell

FOLDER="$E2E_DIR/Tax Returns 2026"
mkdir -p "$FOLDER"
i=0
for f in "Quarterly Report 2026.txt" "Résumé.txt" "Ελληνικά.txt" "日本語のメモ.txt" \
         "archive.2026.tar.gz" "Project Plan.docx" "Project Plan 2.docx" "README"; do
  head -c $(( (i * 7919) % 60000 + 12 )) /dev/zero >"$FOLDER/$f"
  touch -d "2026-03-0$(( 1 + i % 9 )) $(( 8 + i % 12 )):$(( (i * 7) % 60 )):00" "$FOLDER/$f"
  i=$((i + 1))
done

# The Dir tool on that folder, in the Long view sorted by name.
point_dir_tool "$TUL" "$E2E_WIN\\Tax Returns 2026"

start_shell
decline_import
double_click_tool Dir
want="$E2E_WIN\\Tax Returns 2026"
win=$(window_matching 'Tax Returns 2026$' 100)
[ -n "$win" ] || fail "the double-click opened no window titled with the long name"
title=$(xdotool getwindowname "$win")
[ "$title" = "$want" ] || fail "the window is titled '$title', not '$want'"
focus_window "$win"
sleep 0.5
shot dirwindow-longnames

# The Short view keeps the window's width and flows the names down it and
# on into columns; lowered to a few lines, the eight names stand in two
# columns side by side, and Right takes the cursor from the first name
# across to the second column.
xdotool key alt+v
sleep 0.3
xdotool key h
sleep 1
read -r x y width height < <(geometry "$win")
# Lowered as a user lowers it: its bottom edge dragged up.
xdotool mousemove $((x + width / 2)) $((y + height - 2)) sleep 0.3 mousedown 1 sleep 0.3 \
  mousemove $((x + width / 2)) $((y + 200)) sleep 0.3 mousemove $((x + width / 2)) $((y + 150)) \
  sleep 0.3 mouseup 1
sleep 1
read -r _ _ _ lowered < <(geometry "$win")
[ "$lowered" -lt "$height" ] || fail "the window's bottom edge could not be dragged up"
focus_window "$win"
xdotool key Down Right
sleep 0.5
shot dirwindow-longnames-short
end_shell
echo "PASS"
