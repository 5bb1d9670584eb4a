// The Short view with long names: the names flow top to bottom and then
// into the next column to the right, in as many rows as the window has
// whole lines. Model file: the window gives its sizes in pixels and its
// character cell, and gets back places, hits and cursor moves.
#pragma once

// Blank cells between one column's names and the next column.
constexpr int kNameColumnGap = 2;

// A window's columns of names. Columns scroll sideways by whole columns;
// the scroll position is the column shown first (at the left).
struct NameColumns {
  int count = 0;      // entries
  int rows = 1;       // entries per column: the whole lines of the window, at least 1
  int nameChars = 0;  // a name's cells
  int visible = 1;    // whole columns the window shows, at least 1
  int charWidth = 8, lineHeight = 16;
};

// Columns for `count` names of `nameChars` cells in a client area of the
// given size. A margin of one cell lies left of the first column.
NameColumns LayNameColumns(int count, int nameChars, int clientWidth, int clientHeight,
                           int charWidth, int lineHeight);

// Columns the entries fill, the last one perhaps partly; 0 with no entry.
int ColumnCount(const NameColumns& g);
// The last scroll position: the last column at the window's right.
int ColumnScrollMax(const NameColumns& g);
// Cells from one column's left edge to the next one's.
inline int ColumnPitch(const NameColumns& g) { return g.nameChars + kNameColumnGap; }

// The top left pixel of the cell of 0-based entry `index` when column
// `scrollPos` is the first shown; x may lie outside the client area.
struct CellOrigin {
  int x = 0, y = 0;
};
CellOrigin CellOf(const NameColumns& g, int index, int scrollPos);

// The 0-based entry whose name cell holds the point; -1 for the margin,
// a gap between columns, below a column's last entry or right of the last
// column.
int HitNameColumns(const NameColumns& g, int x, int y, int scrollPos);

enum class ColumnKey { Up, Down, Left, Right, PageUp, PageDown, Home, End };

// The 1-based cursor after a key: Up and Down one entry (into the
// neighbouring column at a column's end), Left and Right one column (Right
// from the next to last column reaches at most the last entry; neither
// moves beyond the first or last column), PageUp and PageDown a window's
// worth of columns (clamped to the first and last entry), Home and End
// the first and last entry. With no cursor (0) a key starts at the first
// entry (End at the last); with no entry the cursor stays 0.
int CursorAfterColumnKey(const NameColumns& g, ColumnKey key, int cursor);

// The scroll position that shows the 1-based cursor's column whole, as
// near as it can to `scrollPos`; scrollPos itself (clamped to the range)
// when the cursor is 0 or already shown.
int ScrollToShowCursor(const NameColumns& g, int cursor, int scrollPos);

// The step of a horizontal scroll code (SB_* values) in columns: a line is
// one column, a page the columns shown; the thumb moves the list when it
// is released. Clamped to the range 0 to max.
int ColumnScrollStep(const NameColumns& g, int code, int thumb, int pos, int max);
