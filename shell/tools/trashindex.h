// The trash index: what the trash directory holds, where each item came
// from and when it was deleted. One text line per item:
//
//   NAME<TAB>ORIGINAL FULL PATH<TAB>YYYY-MM-DD HH:MM:SS
//
// A tab never occurs in a file name, so names and paths keep their blanks.
// Lines that begin with ';' are remarks. Model file: the bytes come and go
// as strings; the trash directory's listing is handed in.
#pragma once
#include <string>
#include <vector>

// The index file's name in the trash directory, and the name of the new
// copy that replaces it whole.
constexpr const char* kTrashIndexFile = "TRASH.IDX";
constexpr const char* kTrashIndexNew = "TRASH.$$$";

struct TrashEntry {
  std::string name;     // the item's name in the trash directory
  std::string origin;   // its full path before it was deleted; empty: unknown
  std::string deleted;  // when, "YYYY-MM-DD HH:MM:SS"; empty: unknown
  bool directory = false;  // filled by ListTrash from the directory's listing

  bool operator==(const TrashEntry& o) const {
    return name == o.name && origin == o.origin && deleted == o.deleted &&
           directory == o.directory;
  }
};

// One item the trash directory holds.
struct TrashItem {
  std::string name;
  bool directory = false;
};

// The entries of a stored index. A line that is not three well-formed
// fields (a name without path characters, a full path, a real date and
// time) is skipped alone and counted in `damaged`. A later line for a name
// replaces an earlier one, as a later delete replaced the file.
std::vector<TrashEntry> ParseTrashIndex(const std::string& text, int* damaged = nullptr);

// The stored form of the entries, lines ended by CR LF, after a remark line.
std::string EncodeTrashIndex(const std::vector<TrashEntry>& entries);

// "YYYY-MM-DD HH:MM:SS" of the given time; true when `text` is one.
std::string FormatTrashTime(int year, int month, int day, int hour, int minute, int second);
bool IsTrashTime(const std::string& text);

// Records that `name` went into the trash from `origin` at `deleted`; an
// entry of the same name (any case) is replaced.
void RecordTrashed(std::vector<TrashEntry>& entries, const std::string& name,
                   const std::string& origin, const std::string& deleted);

// Keeps the last entry of each name (any case), in the order of those last
// entries: what a run of deletes of many files leaves. n log n.
void KeepLastOfEachName(std::vector<TrashEntry>& entries);

// What the trash holds, in the order of the index, then the items the index
// does not know (with an unknown origin) in the order given. Entries for
// items no longer there are dropped; the index file and its new copy are
// no items.
std::vector<TrashEntry> ListTrash(const std::vector<TrashEntry>& entries,
                                  const std::vector<TrashItem>& present);

// Names compare as the file system does here: without regard to case.
bool SameTrashName(const std::string& a, const std::string& b);
