/*
 * Pure integer arithmetic for the tree window, with no window calls. TreeScrollChange turns a
 * scroll code into a raw change, ClampTreeScroll trims it to 0..max, and StepTreeCursor combines
 * the two for keys before moving the cursor.
 */
#include "shell/tree/treenav.h"

namespace {

int Clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

}  // namespace

int TreeScrollMax(int count, int page) {
  int max = count - page + 2;
  return max < 0 ? 0 : max;
}

int TreeScrollChange(const TreeScroll& s, TreeScrollCode code, int thumb) {
  switch (code) {
    case TreeScrollCode::LineUp: return -1;
    case TreeScrollCode::LineDown: return 1;
    case TreeScrollCode::PageUp: return s.page ? -s.page : -1;
    case TreeScrollCode::PageDown: return s.page ? s.page : 1;
    case TreeScrollCode::Track: return thumb - s.pos;
    case TreeScrollCode::Top: return -s.pos;
    case TreeScrollCode::Bottom: return s.max - s.pos;
    case TreeScrollCode::Other: break;
  }
  return 0;
}

int ClampTreeScroll(const TreeScroll& s, int change) {
  // Example: pos 3, max 7, change -5 becomes -3 (to the top); change 6 becomes 4.
  if (change < -s.pos) change = -s.pos;
  if (change > s.max - s.pos) change = s.max - s.pos;
  return change;
}

TreeKeyStep StepTreeCursor(const TreeScroll& s, int cursor, int count, TreeKey key) {
  TreeKeyStep step;
  auto scroll = [&](TreeScrollCode code) {
    step.scrollBy = ClampTreeScroll(s, TreeScrollChange(s, code, 0));
  };
  switch (key) {
    case TreeKey::PageUp:
      scroll(TreeScrollCode::PageUp);
      // The cursor lands on the new first line, which stays within 0..count.
      step.cursor = Clamp(s.pos + step.scrollBy, 0, count);
      break;
    case TreeKey::PageDown:
      scroll(TreeScrollCode::PageDown);
      step.cursor = Clamp(s.pos + step.scrollBy, 0, count);
      break;
    case TreeKey::End:
      scroll(TreeScrollCode::Bottom);
      step.cursor = count;
      break;
    case TreeKey::Home:
      scroll(TreeScrollCode::Top);
      step.cursor = 0;
      break;
    case TreeKey::Up:
      // Only when the cursor is on or above the first shown line; at pos 0 the clamp leaves no
      // scroll.
      if (cursor <= s.pos) step.scrollBy = ClampTreeScroll(s, -1);
      step.cursor = Clamp(cursor - 1, 0, count);
      break;
    case TreeKey::Down:
      // Scrolls when the cursor is on the last whole line shown.
      if (cursor >= s.pos + s.page - 1) step.scrollBy = ClampTreeScroll(s, 1);
      step.cursor = Clamp(cursor + 1, 0, count);
      break;
  }
  return step;
}

int TreeLineAt(int y, int lineHeight, int scrollPos, int count) {
  if (lineHeight <= 0) return -1;
  int line = y / lineHeight + scrollPos;
  return line < 0 || line > count ? -1 : line;
}

bool TreeNameHit(int column, int depth) {
  // Example: depth 2 hits columns 4 through 15 (3 < column < 16).
  return 3 * depth - 3 < column && column < 3 * depth + 10;
}
