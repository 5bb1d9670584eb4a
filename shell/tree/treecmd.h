// What the tree window's procedure (treewnd.cpp) and its menu commands
// (treecmd.cpp) share.
#pragma once
#include <string>

#include "shell/tree/treewnd.h"

// The scroll range for a client area of width x height pixels; the
// position is kept inside it.
void SetTreeScrollRange(TreeWindow& t, int width, int height);
// Scrolls the view by d lines, kept inside the range.
void ScrollTreeBy(TreeWindow& t, int d);
// The lines a client area of the stored height shows in full.
int VisibleLines(const TreeWindow& t);
// "Mavlen - Drive C".
void SetTreeTitle(const TreeWindow& t);
// The selected line's directory with drive letter ("C:\DOS"); false when
// the line has no node.
bool SelectedPath(const TreeWindow& t, std::string& path);
// The companion directory window moves to the selected directory.
void FollowSelection(TreeWindow& t);
void MakeDirToolForSelection(TreeWindow& t);
// A directory window of the Tree tool on the current directory (Enter,
// a double-click, Make Directory Window).
void OpenDirWindowHere(TreeWindow& t);
// Makes the selected line's directory current, or drops it from the tree
// when it has gone; a rebuilt tree gets its scroll range again.
void CheckSelection(TreeWindow& t);
// The Drives menu of a new window: the other drives the machine has, a
// separator and Reload.
void BuildDrivesMenu(HWND window);
// A WM_COMMAND id of the window's menu (or the posted reload of a drive).
void TreeCommand(TreeWindow& t, int id);

// The tree's half of the "Rename" dialog handed to the dialog (rendlg.h):
// filling the fields (false closes the dialog) and the OK button.
bool TreeRenameInit(HWND dialog, HWND tree);
void TreeRenameOk(HWND dialog, HWND tree);
