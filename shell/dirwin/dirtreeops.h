// Whole directory trees copied, moved and deleted, for the file commands
// and drags that take a directory. Platform file: no window; each reports
// its own failure through the shell's error routine.
#pragma once
#include <string>
#include <vector>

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

// The platform will not move or remove a directory that is the current
// one or holds it: when the current directory lies within `path`, the
// parent of `path` becomes current. The windows' watches on the tree end.
void LeaveTree(const std::string& path);

// A directory that a tree operation moved, renamed or removed, in MS-DOS's
// spelling (short names, upper case) as directory windows keep their
// paths; `newPath` empty when it is gone.
struct TreeChange {
  std::string oldPath, newPath;
};
// Noted by MoveTree, DeleteTree and NoteTreeMoved; the caller, once its
// operation is over, takes them to tell the windows (AnnounceTreeChanges).
void NoteTreeMoved(const std::string& oldDosPath, const std::string& newPath);
std::vector<TreeChange> TakeTreeChanges();
// The MS-DOS spelling of an existing directory, taken before it moves.
std::string DosSpellingOf(const std::string& path);
