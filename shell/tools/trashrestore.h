// The Restore Files dialog "trashrestore": the trashed items with where
// they came from and when they were deleted; the chosen ones go back.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "shell/tools/trashindex.h"

// Shows `contents` (TrashContents of `trashDir`) and puts the chosen items
// back where they came from, asking before it overwrites anything. True
// when the user chose items whose origin is unknown: the caller offers
// those by opening the trash directory.
bool RestoreFromTrash(HWND owner, const std::string& trashDir,
                      const std::vector<TrashEntry>& contents);

INT_PTR CALLBACK RESTOREDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
