/*
 * Keeps the selected flags of a listing's entries in step with mouse clicks and keys, using
 * SelectionMarks for the anchor, the cursor, the line count and whether the selection is extended
 * or covers all. Lines and the cursor count from 1, entry indices from 0. Also turns navigation
 * keys into a scroll step and a new cursor line.
 */
#include "shell/dirwin/selection.h"

#include <algorithm>

namespace {

DirEntry* EntryAt(std::vector<DirEntry>& entries, const SelectionMarks& m, int index) {
  // An index must be below both m.count and the number of entries. Anything else gives null, so
  // out-of-range lines are ignored.
  if (index < 0 || index >= m.count || index >= static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<std::size_t>(index)];
}

void Toggle(std::vector<DirEntry>& entries, const SelectionMarks& m, int index) {
  if (DirEntry* e = EntryAt(entries, m, index)) e->selected = e->selected ? 0 : 1;
}

// A new single selection: a wider one goes whole, else only the anchor's.
void DropSingleSelection(std::vector<DirEntry>& entries, SelectionMarks& m) {
  if (m.extended || m.all) {
    ClearSelection(entries);
  } else if (DirEntry* e = EntryAt(entries, m, m.anchor)) {
    e->selected = 0;
  }
  m.extended = false;
}

}  // namespace

void ClearSelection(std::vector<DirEntry>& entries) {
  for (DirEntry& e : entries) e.selected = 0;
}

void SelectRange(std::vector<DirEntry>& entries, int a, int b) {
  // The range is clamped to the list. a = 5 and b = 2 with four entries select indices 2 and 3; an
  // empty list selects nothing.
  int from = std::max(std::min(a, b), 0);
  int to = std::min(std::max(a, b), static_cast<int>(entries.size()) - 1);
  for (int i = from; i <= to; ++i) entries[static_cast<std::size_t>(i)].selected = 1;
}

void SelectByClick(std::vector<DirEntry>& entries, SelectionMarks& m, int line, bool shift,
                   bool ctrl) {
  // A plain click drops the previous selection, while Shift or Ctrl extends it.
  if (shift || ctrl)
    m.extended = true;
  else
    DropSingleSelection(entries, m);
  Toggle(entries, m, line - 1);
  m.all = false;
  if (shift) {
    if (!ctrl) ClearSelection(entries);
    SelectRange(entries, line - 1, m.anchor);
  } else {
    m.anchor = line - 1;
  }
}

void SelectByKey(std::vector<DirEntry>& entries, SelectionMarks& m, bool space, bool shift) {
  if (!shift && !space) DropSingleSelection(entries, m);
  // A cursor of 0 means no line. Space toggles the line and other keys select it, and the anchor
  // follows the cursor.
  if (m.cursor != 0 && m.cursor <= m.count) {
    if (space)
      Toggle(entries, m, m.cursor - 1);
    else if (DirEntry* e = EntryAt(entries, m, m.cursor - 1))
      e->selected = 1;
    m.anchor = m.cursor - 1;
  }
  if (shift) m.extended = true;
  m.all = false;
}

DirScroll ScrollForDirKey(DirKey key, int cursor, int scrollPos, int rows) {
  switch (key) {
    case DirKey::PageUp: return DirScroll::PageUp;
    case DirKey::PageDown: return DirScroll::PageDown;
    case DirKey::End: return DirScroll::Bottom;
    case DirKey::Home: return DirScroll::Top;
    case DirKey::Up: return cursor <= scrollPos ? DirScroll::LineUp : DirScroll::None;
    case DirKey::Down:
      // The bottom row shows entry rows - 1 + scrollPos: from there the
      // list must move up, or the cursor would leave the window.
      return cursor >= rows + scrollPos - 1 ? DirScroll::LineDown : DirScroll::None;
  }
  return DirScroll::None;
}

int CursorAfterDirKey(DirKey key, int cursor, int count, int scrollPos) {
  switch (key) {
    // Up and Down stop at the first and last line and return early. PageUp and PageDown move to
    // the scroll position, clamped to between 1 and count.
    case DirKey::Up: return cursor > 1 ? cursor - 1 : cursor;
    case DirKey::Down: return cursor < count ? cursor + 1 : cursor;
    case DirKey::PageUp: cursor = std::max(scrollPos, 1); break;
    case DirKey::PageDown: cursor = std::min(scrollPos, count); break;
    case DirKey::End: cursor = count; break;
    case DirKey::Home: cursor = 1; break;
  }
  // An empty list has no line for the cursor.
  return std::min(cursor, count);
}
