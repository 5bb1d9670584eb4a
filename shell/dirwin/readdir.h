// Reading a directory listing from the file system (window side of the
// listing engine in listing.h).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dirwin/listing.h"

// Lists the files of the current directory that match the patterns of
// fileSpec, pattern by pattern (a file two patterns match is listed twice),
// with hidden and system files but never directories, under the names
// MS-DOS reports (with LongNames on, under their long names), and sorts
// them by sortKey. entries is replaced. Returns 1;
// 0 when memory ran out (message 1010 shown; entries is left empty). Shows
// the hourglass while it works.
int ReadDirectory(const std::string& fileSpec, int sortKey, std::vector<DirEntry>& entries);

// The reading of ReadDirectory, without its hourglass and message: the
// files are found on a thread of their own while the calling thread makes
// entries of those found so far, and a window, say. The patterns name files
// of the current directory, which must stay put until Take returns. Used
// from one thread.
class BackgroundListing {
 public:
  BackgroundListing(const std::string& fileSpec, int sortKey);
  ~BackgroundListing();  // stops the search if Take was not called
  BackgroundListing(const BackgroundListing&) = delete;
  BackgroundListing& operator=(const BackgroundListing&) = delete;

  // Turns the files found so far into entries; waits for the first of them
  // (or the end of a search that finds none).
  void Collect();
  // How many files have been found so far: the list holds at least as many.
  std::size_t FoundSoFar() const;
  // Waits for the rest, sorts and hands the list over (entries is
  // replaced); false when memory ran out, with entries left empty.
  bool Take(std::vector<DirEntry>& entries);

  // Defined where the listing is read.
  struct Shared;
  class Maker;

 private:
  void Gather(bool all);

  std::unique_ptr<Shared> shared_;
  std::unique_ptr<Maker> maker_;
  std::vector<DirEntry> entries_;
  int sortKey_;
  bool failed_ = false;
  void* thread_ = nullptr;
};

// The platform's sort key of a text, in the order lstrcmp compares texts
// (the wide form: in the order of the wide comparison).
std::string PlatformCollateKey(std::string_view text);
std::string PlatformCollateKey(const std::wstring& text);

// For a window that lists directories: the sub-directories of the current
// directory (whatever the file patterns) and, below a root, the ".." line,
// placed before the files of `entries` (PlaceDirectoriesFirst). False when
// memory ran out, with entries left as they were.
bool AddDirectoryLines(int sortKey, std::vector<DirEntry>& entries);
