// The Dir and Tree tools: a double-click opens a directory or tree window;
// a tool dropped on either moves its work into the target's directory (its
// DropHandlers DirDrop and TreeDrop are declared with the others).
#pragma once
#include <windows.h>

#include "shell/core/tool.h"

// The drop of any tool on a Dir or Tree tool; always 1.
int DropOnDirectory(Tool& target, Tool& dropped);
// A document tool's file copied into the target's directory as a new tool,
// or, when it lies there already, the "move" dialog to move it elsewhere.
void MoveDocumentToDir(Tool& target, Tool& document);
INT_PTR CALLBACK MVDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// The rectangle a Tree tool's window opens in: its run rectangle, or the
// left top corner of the screen, 5/16 of it wide and 18/25 of it tall.
RECT TreeToolRect(const Tool& tree);
