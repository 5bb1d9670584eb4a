// The tree cache file of a drive ("mavlen.t" and the drive letter, in the
// shell directory): read and written here, its bytes decoded and encoded by
// the tree model (dirtree.h). Platform file.
#pragma once
#include <string>

#include "shell/tree/dirtree.h"

// 1 when a fresh cache of the drive (3 = C: and above) filled the tree; a
// damaged one is deleted. 0 when there is none to use.
int LoadTreeCache(DirTree& tree, int drive);
// 1 when written; a tree too large for a cache deletes the old cache, and
// a failed write is told (message 1002) and leaves no cache.
int SaveTreeCache(DirTree& tree);
// "%s\mavlen.t%c" in the shell directory.
std::string TreeCachePath(int drive);
