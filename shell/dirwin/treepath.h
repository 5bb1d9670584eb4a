// Paths of directory trees: whether one directory lies within another, so
// that no tree is copied or moved into itself. Model file.
#pragma once
#include <string_view>

// True when `path` is `tree` or lies below it. Both are full paths in one
// spelling (the caller makes them so); letters compare without case, "\"
// and "/" alike, and a closing separator does not count.
bool PathIsWithin(std::string_view path, std::string_view tree);
