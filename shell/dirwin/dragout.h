// Files dragged out of the shell to other programs: the platform's drag of
// a file list (CF_HDROP), which editors, mail programs and file managers
// take.
#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <objidl.h>

#include <cstdint>
#include <string>
#include <vector>

// A data object that hands out a DROPFILES block (as BuildDropFilesBlock
// makes it) as CF_HDROP; its one reference is the caller's.
IDataObject* MakeFileListData(std::vector<std::uint8_t> block);

// Whether a drag's effect includes a move (the target took the files away).
bool MovedAway(DWORD effect);

// Runs the platform's drag of the files (full paths the ANSI functions
// open) until the user lets go; `move` offers a move as well as a copy, and
// `button` is the mouse button that holds the drag (MK_LBUTTON or
// MK_RBUTTON). The effect the target chose (DROPEFFECT_NONE when none took
// the files).
DWORD DragFilesOut(const std::vector<std::string>& paths, bool move, DWORD button);

// Whether a point of the screen lies on a window of the shell (or on the
// desktop, which is the shell's own place): a drag that leaves them goes on
// as the platform's.
bool OnShellWindow(POINT screen);
