// The trash index on disk: the file TRASH.IDX in the trash directory,
// read tolerantly and replaced whole. Platform file. Nothing here runs
// while trash management is off; the callers check.
#pragma once
#include <string>
#include <vector>

#include "shell/tools/trashindex.h"

// The index of the trash directory as stored; empty when there is none.
std::vector<TrashEntry> ReadTrashIndex(const std::string& trashDir);

// Replaces the stored index with the entries for the items the trash still
// holds. The new index is written beside the old one and takes its place in
// one step, so a crash leaves either the old index or the new one whole.
// False when it could not be written (the old index then stays).
bool WriteTrashIndex(const std::string& trashDir, const std::vector<TrashEntry>& entries);

// After items of the trash were deleted for good: the index again for
// those of `entries` still there, or no index when none is.
void KeepTrashIndexFor(const std::string& trashDir, const std::vector<TrashEntry>& entries);

// What the trash directory holds, each item with its origin where the index
// knows it.
std::vector<TrashEntry> TrashContents(const std::string& trashDir);

// Notes that the item `nameInTrash` of the trash directory came from
// `source` (made a full path) just now.
void NoteTrashed(const std::string& nameInTrash, const std::string& source);

// While one lives, NoteTrashed gathers its notes and the index is written
// once at its end: a delete of many files reads and writes it once.
class TrashIndexBatch {
 public:
  TrashIndexBatch();
  ~TrashIndexBatch();
  TrashIndexBatch(const TrashIndexBatch&) = delete;
  TrashIndexBatch& operator=(const TrashIndexBatch&) = delete;
};

// Gives the trashed copy the source's times, so that a restored file keeps
// its date; for copies into the trash from another drive.
void KeepTrashedDate(const std::string& source, const std::string& trashed);
