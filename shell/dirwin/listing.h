// The directory listing engine's model: the listed-file record, the file
// pattern list, the four sort orders and the text of a listing
// line. Model file: the reading itself (ReadDirectory) is in readdir.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One listed file.
struct DirEntry {
  // Files can outgrow the 32 bits of the old record: kept whole, so that a
  // large file neither sorts nor shows as a negative size.
  std::uint64_t size = 0;
  std::uint16_t date = 0;  // MS-DOS date: bits 9-15 year - 1980, 5-8 month, 0-4 day
  std::uint16_t time = 0;  // MS-DOS time: bits 11-15 hour, 5-10 minute, 0-4 seconds / 2
  // The name the file commands use: as MS-DOS gives it (upper case, 8.3);
  // with long names, the long name where the code page holds it, else the
  // short name.
  std::string name;
  std::string extension;  // without the dot; empty when the file has none
  // With long names: the name shown, in UTF-8, when it is not name.extension
  // (a name the code page cannot hold); empty otherwise.
  std::string longName;
  // A long name the code page cannot hold and with no short name: shown,
  // but no command can reach the file through the ANSI functions.
  bool unusable = false;
  std::uint8_t attributes = 0;  // kAttr* bits
  std::uint16_t selected = 0;   // 1 when selected
  // Byte strings whose byte order is the platform's text order (lstrcmp) of
  // name and extension; made by the reader with a CollateKey.
  std::string nameKey;
  std::string extensionKey;
};

constexpr std::uint8_t kAttrReadOnly = 0x01;
constexpr std::uint8_t kAttrHidden = 0x02;
constexpr std::uint8_t kAttrSystem = 0x04;
constexpr std::uint8_t kAttrArchive = 0x20;
// A sub-directory's line (and the ".." line) of a window that lists them;
// the platform's own bit, which no listed file carries.
constexpr std::uint8_t kAttrDirectory = 0x10;

// A line that stands for a directory, and the one for the parent.
inline bool IsDirectoryLine(const DirEntry& e) { return (e.attributes & kAttrDirectory) != 0; }
inline bool IsParentLine(const DirEntry& e) { return IsDirectoryLine(e) && e.name == ".."; }

// SortKey values; any other value sorts by name.
constexpr int kSortName = 1;
constexpr int kSortKind = 2;
constexpr int kSortSize = 4;
constexpr int kSortDate = 8;

// ViewColumns bits and the two views.
constexpr unsigned kColName = 0x01;
constexpr unsigned kColSize = 0x04;
constexpr unsigned kColDate = 0x08;
constexpr unsigned kColTime = 0x10;
constexpr unsigned kColAttributes = 0x20;
constexpr unsigned kViewLong = 0x3D;
constexpr unsigned kViewShort = 0x01;

// Maps a text to a key whose byte order (as unsigned bytes, a shorter key
// first when it is a prefix of the other) is the platform's string order.
using CollateKey = std::function<std::string(std::string_view)>;

// The patterns of a file pattern list: separated by blanks or commas, runs
// of separators counting as one. "*.* *.TXT" gives two patterns.
std::vector<std::string> SplitFileSpec(std::string_view spec);

// Name and extension of a file as the listing shows it. listedName is the
// name MS-DOS would report (the short name, upper case). A name that does
// not fit 8.3 (a volume that gives long names no short ones) is kept whole,
// cut at its last dot, so that the files commands still find the file.
void SplitListedName(std::string_view listedName, std::string* name, std::string* extension);

// Fills the entry's keys. An empty text gets an empty key, the smallest of
// all, as the platform orders an empty text before every other.
void SetSortKeys(DirEntry& entry, const CollateKey& collate);

// Sorts by one SortKey. Name: name, then extension. Kind: extension, then
// name. Size: larger first, then name and extension. Date: later date, then
// later time first, then name and extension. Texts compare by their keys.
void SortEntries(std::vector<DirEntry>& entries, int sortKey);

// The name an entry shows: its long name, else name and extension.
std::string ShownName(const DirEntry& entry);

// The width in characters of the Long view's name column with long names:
// the longest name shown (counting characters, not bytes), at least the
// 12 of an 8.3 name, at most kMaxNameColumn; longer names are elided. A
// directory's name counts with the brackets the Short view puts round it.
constexpr int kMaxNameColumn = 40;
int NameColumnChars(const std::vector<DirEntry>& entries);

// The listing of a window that shows directories: the ".." line first
// (when `parent` is given: none at a root), then the sub-directories in the
// sort order among themselves, then the files as they were. The lines of
// directories get kAttrDirectory.
void PlaceDirectoriesFirst(std::vector<DirEntry>& files, std::vector<DirEntry> directories,
                           int sortKey, const DirEntry* parent);

// SortEntries for a listing that may hold directory lines: the ".." line
// stays first, the directories sort among themselves before the files.
void SortListing(std::vector<DirEntry>& entries, int sortKey);

// The line of one entry in the columns asked for. A directory shows
// "<DIR>" in the size column, as MS-DOS's DIR does; in the Short view,
// which has no such column, its name in brackets, as DIR /W shows it. The Long view gives lines
// of 45 characters such as "README.TXT       1234  5/07/90 12:30 am  _A__",
// the Short view the name padded to 12.
std::string FormatEntryLine(const DirEntry& entry, unsigned viewColumns);
