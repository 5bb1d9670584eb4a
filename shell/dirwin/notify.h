// Notifications to directory windows: the shell tells every window
// concerned when it changed a directory's contents, renamed or removed a
// directory, or shuts down. (Tree windows are told by treewnd.h.)
#pragma once
#include <windows.h>

#include <string>

// newPath null: every directory window on oldPath closes (a tree's
// companion aside). newPath == oldPath: every window on it reads it again.
// Otherwise every window on oldPath moves to newPath. Titles are compared
// as exact texts.
void NotifyDirChanged(const std::string& oldPath, const std::string* newPath);
// Every directory window on this directory (any spelling of its path)
// reads it again: for changes made to a directory other than the one whose
// window started them, such as the trash.
void NotifyDirContentsChanged(const std::string& directory);
// Every directory window closes, storing its view settings first.
void CloseAllDirWindows();

// The enumeration callbacks of the two broadcasts.
BOOL CALLBACK CHANGEDIRWND(HWND window, LPARAM change);
BOOL CALLBACK CLOSEDIRWINDOW(HWND window, LPARAM);
