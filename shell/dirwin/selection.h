// The directory window's selection rules: which entries a click or a key
// marks, the anchor of a Shift range, and where the keyboard cursor goes.
// Model file: the window feeds it the keys, the clicks and its scroll
// position.
#pragma once
#include <vector>

#include "shell/dirwin/listing.h"

// What the rules keep besides the entries' marks.
struct SelectionMarks {
  int count = 0;          // entries shown
  int cursor = 0;         // 1-based entry with the keyboard cursor; 0 none
  int anchor = 0;         // 0-based entry last clicked or reached by the keys
  bool extended = false;  // widened with Shift or Ctrl
  bool all = false;       // made by Select All
};

// Every entry unselected.
void ClearSelection(std::vector<DirEntry>& entries);
// Every entry from min(a, b) to max(a, b), both included, selected.
void SelectRange(std::vector<DirEntry>& entries, int a, int b);

// A click on the name of the entry on 1-based line `line`: alone, it
// becomes the one selected entry and the anchor; with Ctrl it is toggled
// and kept with the others; with Shift the range from the anchor is
// selected (added to the rest with Ctrl too).
void SelectByClick(std::vector<DirEntry>& entries, SelectionMarks& m, int line, bool shift,
                   bool ctrl);
// After a key moved the cursor: the entry under it is selected (Space
// toggles it) and becomes the anchor; without Shift the rest goes, except
// for Space, which adds.
void SelectByKey(std::vector<DirEntry>& entries, SelectionMarks& m, bool space, bool shift);

enum class DirKey { PageUp, PageDown, End, Home, Up, Down };
enum class DirScroll { None, PageUp, PageDown, Top, Bottom, LineUp, LineDown };

// The scroll a key asks for before the cursor moves, in a window of `rows`
// whole rows showing entry `scrollPos` on its top row.
DirScroll ScrollForDirKey(DirKey key, int cursor, int scrollPos, int rows);
// The cursor after the key, from the scroll position the scroll left.
int CursorAfterDirKey(DirKey key, int cursor, int count, int scrollPos);
