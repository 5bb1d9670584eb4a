// The file commands of a directory window and their dialogs: Run, Load,
// Copy, Move, Delete, Rename, Make User Tool, Make Directory Tool, Disk
// Space Used.
#pragma once
#include <windows.h>

#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/rendlg.h"

// Menu ids 140-146 and 162-164; DirCommand hands them over. 0 for any other.
int FileCommand(DirWindow& dw, int id, bool fromMenu);

// The copy dialog "FileCopy" owned by a window that is not a directory
// window (the Copy tool's double-click).
void OpenFileCopyDialog(HWND owner);

// The "Rename" dialog with an owner that does its own renaming (a tree
// window renames its selected directory) through half.
void OpenRenameDialog(HWND owner, const RenameOwner& half);
