// The tree cache file of a drive ("mavlen.t" and the drive letter, in the
// shell directory) and, for a tree of long names, its companion
// ("mavlen.w" and the letter): read and written here, their bytes decoded
// and encoded by the tree model (dirtree.h, treenames.h). Platform file.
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
// "%s\mavlen.w%c": the long names of the cache beside it (treenames.h).
std::string TreeNamesPath(int drive);
