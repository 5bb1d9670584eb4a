// Tree windows: the directory tree of one drive as indented names joined by
// lines, with its drive menu, directory commands and an optional companion
// directory window that shows the selected directory.
//
// Private message: WM_COMMAND with id 100 + drive number (1 = A:) makes the
// window load that drive's tree; ReloadTreesOnDrive posts it to every tree
// window of a drive whose directories another window changed.
#pragma once
#include <windows.h>

#include "shell/dirwin/dirwnd.h"
#include "shell/tree/dirtree.h"

constexpr const char* kTreeClass = "QX_Tree";

// One per tree window; window word 0 holds its address. The tree's model
// half (drive, nodes, lines, selected, cursor, count, scroll range and
// position) is `tree`.
struct TreeWindow {
  DirTree tree;
  HWND window = nullptr;
  HWND companion = nullptr;   // the companion directory window, or null
  HWND toolWindow = nullptr;  // the Tree tool that opened the window
  ViewSettings viewSettings;  // the Tree tool's; only TreeCompanion is used
  int clientWidth = 0, clientHeight = 0;
  // The companion must follow the selection at the next paint.
  bool followPending = false;
  // Set once the window owns the record (it frees it when destroyed).
  bool ownedByWindow = false;
  // Messages of the window now running. A box or dialog they show lets the
  // window be destroyed under them, from places that cannot look the
  // record up again (a scan that reports a failure): the record then
  // outlives its window until the outermost of them returns.
  int inUse = 0;
  bool windowGone = false;
  // Following changes (treefollow.h): the directories of the lines shown
  // as last looked at, their slots and write times, the slots changed and
  // not yet read, and the count of directories read again.
  std::vector<std::string> watchedPaths;
  std::vector<int> watchedSlots;
  std::vector<std::uint64_t> watchedTimes;
  std::vector<int> changedSlots;
  int reReads = 0;
};

bool RegisterTreeClass(HINSTANCE instance);
LRESULT CALLBACK TREEWNDPROC(HWND, UINT, WPARAM, LPARAM);
// Every tree window closes (at shutdown, before the directory windows).
void CloseAllTreeWindows();
BOOL CALLBACK CLOSETREEWINDOW(HWND window, LPARAM);

// Opens a tree window on the current drive for the Tree tool's window, in
// the given rectangle. The window, or null after message 1004.
HWND OpenTreeWindow(HWND toolWindow, int x, int y, int width, int height);

// The record of a tree window; null for any other window.
TreeWindow* TreeWindowOf(HWND window);
// False once the record's window has been destroyed: after a box or a
// dialog, the record is looked up again by its window before it is used.
bool TreeWindowOpen(const TreeWindow& t);
// The directory on the line under a screen point of a tree window, or the
// selected one when no line is there; false for any other window.
bool TreeDirectoryAt(HWND window, POINT screen, std::string& path);
// The drive (1 = A:) of a tree window; 0 for any other window.
int TreeWindowDrive(HWND window);

// Every tree window of the drive (1 = A:) reloads its tree, except skipTree.
void ReloadTreesOnDrive(int drive, HWND skipTree);
// Its enumeration callback.
BOOL CALLBACK UPDATETREEONDRIVE(HWND window, LPARAM reload);

INT_PTR CALLBACK MAKEDIRDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
