// Reading a directory listing from the file system (window side of the
// listing engine in listing.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/dirwin/listing.h"

// Lists the files of the current directory that match the patterns of
// fileSpec, pattern by pattern (a file two patterns match is listed twice),
// with hidden and system files but never directories, under the names
// MS-DOS reports, and sorts them by sortKey. entries is replaced. Returns 1;
// 0 when memory ran out (message 1010 shown; the entries read so far stay,
// unsorted). Shows the hourglass while it works.
int ReadDirectory(const std::string& fileSpec, int sortKey, std::vector<DirEntry>& entries);

// The platform's sort key of a text, in the order lstrcmp compares texts.
std::string PlatformCollateKey(std::string_view text);
