// A tree window follows the directories other programs make, rename and
// remove: the children of one directory are brought in step with the disk,
// the rest of the tree untouched. Model file: the disk reaches it through
// a DirLister (dirtree.h).
#pragma once
#include "shell/tree/dirtree.h"

// Lists the directory of `slot` one level deep: children gone from the
// disk leave with their sub-trees, new ones come in with theirs (scanned
// through `list`). 1 when the tree changed (its lines are built again),
// 0 when it did not, -1 when the directory could not be listed or the tree
// could not take a new directory.
int SyncDirChildren(DirTree& tree, int slot, char letter, const DirLister& list);
// The display line of a slot; -1 when no line shows it.
int LineOfNode(const DirTree& tree, int slot);
