// Browsing in a directory window that lists directories (View >
// Directories): into a directory line, up a level, and the commands that
// cannot take a directory.
#pragma once
#include <windows.h>

#include "shell/dirwin/dirwnd.h"

// `options` bit 1: the window lists its sub-directories and "..".
constexpr unsigned kShowDirectories = 2;

bool ShowsDirectories(const DirWindow& dw);
// The same for any window; false for one that is no directory window.
bool WindowShowsDirectories(HWND window);

// Enter and the double-click: on a directory line the window shows that
// directory (".." goes up). 1 when it was one; 0 leaves the key or click
// to the file commands.
int OpenDirectoryLine(DirWindow& dw);
// Backspace: the window shows its parent directory with the cursor on the
// directory it came from; nothing at a root or with directories not
// listed. 1 when it went up.
int GoUpOneLevel(DirWindow& dw);

// Run, Open With and Make User Tool with a directory selected: message
// 1100, and true, so that the command does nothing else.
bool RefusedForDirectories(const DirWindow& dw, int id, bool fromMenu);

// After a command or drag: windows on a directory it moved or renamed
// follow it, windows on one it removed close.
void AnnounceTreeChanges();
