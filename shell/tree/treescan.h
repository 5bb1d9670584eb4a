// The tree model's calls into the platform: the scan over the file system
// (the cache file is treecache.h's) and the checks that touch the current
// directory.
#pragma once
#include <windows.h>

#include <string>

#include "shell/tree/dirtree.h"
#include "shell/tree/treecache.h"

// Connects a tree to the shell: lstrcmp order, ReportError, deletion of a
// damaged cache. LoadTree does it; a tree that never loads needs it too.
void SetTreeHooks(DirTree& tree);

// 1 loaded; 0 failed (the caller closes the window); -1 a floppy drive that
// is not ready, or a scan the user cancelled while a tree was shown (nothing
// changed); kTreeScanCancelled a scan cancelled with no tree to keep (the
// window is not opened; nothing was reported).
constexpr int kTreeScanCancelled = -2;
int LoadTree(DirTree& tree, int drive);
int ScanDirectory(DirTree& tree, int slot, bool newRoot, char letter);

// Makes the line's directory current; a directory gone from the disk leaves
// the tree with its sub-tree. 1 when the lines were rebuilt (the caller
// updates the scroll range), else 0. `window` (may be null) is repainted.
int CheckSelectedDir(DirTree& tree, HWND window, int node, int line);
// With long names, `newName` is the new 8.3 name and `longName` the rest.
int RenameSelectedDir(DirTree& tree, HWND window, const std::string& newName,
                      const NodeLongName* longName = nullptr);
// The names of the directory `path` names (ANSI), as a scan with long
// names would take them; false when it cannot be found.
bool ReadDirNames(const std::string& path, std::string& name, NodeLongName& longName);

// The listing the scan uses: FindFirstFileA over a pattern, 8.3 names in
// upper case, links and junctions (and the virtual file systems of a drive
// that maps a whole Unix root) marked as not to be entered.
DirLister FindFileLister(char letter);
