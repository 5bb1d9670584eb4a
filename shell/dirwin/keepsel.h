// A directory read again because other programs changed it keeps what the
// user had: the selected files, the cursor and the top row stay on the same
// files where those are still there. Model file.
#pragma once
#include <vector>

#include "shell/dirwin/listing.h"

// Where the user was in a list: `cursor` 1-based (0 none), `anchor`
// 0-based, `top` the scroll position (the entry on the top row plus one;
// 0 leaves the top row empty).
struct ListPlace {
  int cursor = 0;
  int anchor = 0;
  int top = 0;
};

// Selects in `after` the files selected in `before` (matched by name) and
// returns the place of `was` in `after`: each part on its file, or where
// that file is gone, on the next file of `before` still present (the last
// entry when none follows).
ListPlace CarryListState(const std::vector<DirEntry>& before, const ListPlace& was,
                         std::vector<DirEntry>& after);
