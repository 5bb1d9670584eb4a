// Whole directory trees copied, moved and deleted, for the file commands
// and drags that take a directory. Platform file: no window; each reports
// its own failure through the shell's error routine.
#pragma once
#include <string>

// Copies the directory `source` with every file and sub-directory to
// `destination` (made when missing; files there of the same names are
// replaced), each file through CopyFileKeepDate, so with its date. Refuses
// (message 1101) a destination within the source. 1 when all was copied,
// else 0 after the first failure.
int CopyTree(const std::string& source, const std::string& destination);
// Moves the tree: on one drive a rename of the directory (when nothing of
// that name is in the way), else a copy whose source goes once the whole
// copy is there. 1 when moved, else 0.
int MoveTree(const std::string& source, const std::string& destination);
// Deletes the directory with everything in it. 1 when it is gone, else 0
// (message 1002).
int DeleteTree(const std::string& path);
// A file or a tree, whichever `path` names, gone; 1 also when nothing was
// there. Reports nothing.
int RemoveQuietly(const std::string& path);
