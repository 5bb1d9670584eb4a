/*
 * Lays out the long-name Short view as columns filled top to bottom, and maps between entry
 * indexes, pixels, cursor keys and the sideways scroll position. LayNameColumns builds the
 * NameColumns value that every other function only reads, so results stay right only while the
 * window's size, character cell and entry count match it. Cursors are 1-based, cell and hit
 * indexes 0-based, and scroll positions count whole columns.
 */
#include "shell/dirwin/namecols.h"

#include <algorithm>

namespace {

// The scroll codes of the platform's scroll bars.
enum {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kTop = 6,
  kBottom = 7,
};

}  // namespace

NameColumns LayNameColumns(int count, int nameChars, int clientWidth, int clientHeight,
                           int charWidth, int lineHeight) {
  NameColumns g;
  g.count = std::max(count, 0);
  g.nameChars = std::max(nameChars, 1);
  g.charWidth = std::max(charWidth, 1);
  g.lineHeight = std::max(lineHeight, 1);
  g.rows = std::max(1, clientHeight / g.lineHeight);
  // The last column needs no gap after it to count as shown whole.
  int cells = clientWidth / g.charWidth - 1 + kNameColumnGap;
  g.visible = std::max(1, cells / ColumnPitch(g));
  return g;
}

int ColumnCount(const NameColumns& g) { return (g.count + g.rows - 1) / g.rows; }

int ColumnScrollMax(const NameColumns& g) { return std::max(0, ColumnCount(g) - g.visible); }

CellOrigin CellOf(const NameColumns& g, int index, int scrollPos) {
  CellOrigin c;
  // E.g. rows 10, pitch 14, charWidth 8, scrollPos 1: index 25 lies in column 2, so x = (1 + 14) *
  // 8 + 1 = 121 and y is 5 line heights.
  c.x = (1 + (index / g.rows - scrollPos) * ColumnPitch(g)) * g.charWidth + 1;
  c.y = index % g.rows * g.lineHeight;
  return c;
}

int HitNameColumns(const NameColumns& g, int x, int y, int scrollPos) {
  if (x < 0 || y < 0) return -1;
  const int cell = x / g.charWidth - 1;  // cells right of the margin
  if (cell < 0) return -1;
  const int row = y / g.lineHeight;
  // A remainder of nameChars or more falls in the gap after a name.
  if (row >= g.rows || cell % ColumnPitch(g) >= g.nameChars) return -1;
  // Widened so that a large scrollPos cannot overflow before the check against count.
  const long long index =
      (static_cast<long long>(cell / ColumnPitch(g)) + scrollPos) * g.rows + row;
  return index < g.count ? static_cast<int>(index) : -1;
}

int CursorAfterColumnKey(const NameColumns& g, ColumnKey key, int cursor) {
  if (g.count == 0) return 0;
  if (cursor <= 0 || cursor > g.count) return key == ColumnKey::End ? g.count : 1;
  const int lastColumn = ColumnCount(g) - 1;
  const int column = (cursor - 1) / g.rows;
  // Widened because rows times visible may not fit an int.
  const long long page = static_cast<long long>(g.rows) * g.visible;
  switch (key) {
    case ColumnKey::Up: return std::max(cursor - 1, 1);
    case ColumnKey::Down: return std::min(cursor + 1, g.count);
    case ColumnKey::Left: return column > 0 ? cursor - g.rows : cursor;
    case ColumnKey::Right: return column < lastColumn ? std::min(cursor + g.rows, g.count) : cursor;
    case ColumnKey::PageUp: return static_cast<int>(std::max<long long>(cursor - page, 1));
    case ColumnKey::PageDown: return static_cast<int>(std::min<long long>(cursor + page, g.count));
    case ColumnKey::Home: return 1;
    case ColumnKey::End: return g.count;
  }
  return cursor;
}

int ScrollToShowCursor(const NameColumns& g, int cursor, int scrollPos) {
  const int max = ColumnScrollMax(g);
  // Clamped first, so a position beyond the range comes back into it even with no cursor.
  int pos = std::clamp(scrollPos, 0, max);
  if (cursor <= 0 || cursor > g.count) return pos;
  const int column = (cursor - 1) / g.rows;
  if (column < pos) pos = column;
  if (column >= pos + g.visible) pos = column - g.visible + 1;
  return std::clamp(pos, 0, max);
}

int ColumnScrollStep(const NameColumns& g, int code, int thumb, int pos, int max) {
  int d = 0;
  switch (code) {
    case kLineUp: d = -1; break;
    case kLineDown: d = 1; break;
    case kPageUp: d = -g.visible; break;
    case kPageDown: d = g.visible; break;
    case kThumbPosition: d = thumb - pos; break;
    case kTop: d = -pos; break;
    case kBottom: d = max - pos; break;
    default: d = 0; break;
  }
  // Keeps pos + d within 0 to max; the upper bound never falls below -pos, so clamp stays valid
  // when max is negative. E.g. pos 3, max 5, PageDown with 4 visible: 4 becomes 2.
  return std::clamp(d, -pos, std::max(max - pos, -pos));
}
