// The Short view's columns of long names: how many fit, where each name
// sits, what a click hits and where the keys take the cursor.
#include "shell/dirwin/namecols.h"

#include <gtest/gtest.h>

namespace {

// 8 x 16 cells; names of 10 cells, so a column's pitch is 12 cells.
NameColumns Grid(int count, int clientWidth, int clientHeight) {
  return LayNameColumns(count, 10, clientWidth, clientHeight, 8, 16);
}

TEST(NameColumns, LayoutFromTheWindowSize) {
  struct Case {
    int count, width, height;
    int rows, visible, columns, scrollMax;
  } cases[] = {
      {0, 400, 160, 10, 4, 0, 0},     // no entry: no column, nothing to scroll
      {3, 400, 160, 10, 4, 1, 0},     // fewer entries than rows: one short column
      {10, 400, 160, 10, 4, 1, 0},    // exactly one column
      {11, 400, 160, 10, 4, 2, 0},    // one entry spills into a second column
      {45, 400, 160, 10, 4, 5, 1},    // the fifth, partial column needs a scroll
      {5, 400, 10, 1, 4, 5, 1},       // lower than a line: still one row
      {5, 400, 16, 1, 4, 5, 1},       // one row high: a column per entry
      {25, 8, 160, 10, 1, 3, 2},      // narrower than a column: one shown
      {45, 8 * 47, 160, 10, 4, 5, 1}, // 1 margin + 4 names + 3 gaps: the last needs no gap
      {45, 8 * 46, 160, 10, 3, 5, 2}, // one cell fewer: three
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " in " << c.width << "x" << c.height);
    NameColumns g = Grid(c.count, c.width, c.height);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.visible, c.visible);
    EXPECT_EQ(ColumnCount(g), c.columns);
    EXPECT_EQ(ColumnScrollMax(g), c.scrollMax);
  }
}

TEST(NameColumns, CellsFlowDownThenRight) {
  NameColumns g = Grid(25, 400, 160);  // 10 rows
  struct Case {
    int index, scroll, x, y;
  } cases[] = {
      {0, 0, 9, 0},  // one margin cell and one pixel, as the rows of the other views
      {9, 0, 9, 144},
      {10, 0, 9 + 96, 0},  // next column: 12 cells on
      {24, 0, 9 + 192, 64},
      {10, 1, 9, 0},    // scrolled one column: the second column first
      {0, 1, 9 - 96, 0},  // and the first left of the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CellOrigin at = CellOf(g, c.index, c.scroll);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
  }
}

TEST(NameColumns, HitTestFindsTheCellUnderThePoint) {
  NameColumns g = Grid(25, 400, 160);  // 10 rows, columns 0-2, the last with 5
  struct Case {
    int x, y, scroll, hit;
  } cases[] = {
      {8, 0, 0, 0},         // the first cell's left edge
      {8 + 79, 15, 0, 0},   // its last pixel
      {4, 0, 0, -1},        // the margin
      {8 + 80, 0, 0, -1},   // the gap after the name
      {8 + 96, 16, 0, 11},  // second column, second row
      {8 + 192, 64, 0, 24},  // the last entry
      {8 + 192, 80, 0, -1},  // below the last entry of the partial column
      {8 + 288, 0, 0, -1},   // right of the last column
      {8, 159, 0, 9},        // the last whole row
      {8, 160, 0, -1},       // below the rows (a part line at the bottom)
      {8, 0, 1, 10},         // scrolled by one column
      {8 + 96, 0, 1, 20},
      {-1, 0, 0, -1},
      {8, -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " scroll " << c.scroll);
    EXPECT_EQ(HitNameColumns(g, c.x, c.y, c.scroll), c.hit);
  }
  EXPECT_EQ(HitNameColumns(Grid(0, 400, 160), 8, 0, 0), -1);
}

TEST(NameColumns, KeysMoveByEntryColumnAndPage) {
  NameColumns g = Grid(25, 8 * 25, 160);  // 10 rows, 2 columns shown of 3
  ASSERT_EQ(g.visible, 2);
  using K = ColumnKey;
  struct Case {
    K key;
    int from, to;
  } cases[] = {
      {K::Down, 10, 11},  // from the foot of a column to the top of the next
      {K::Up, 11, 10},   {K::Up, 1, 1},       {K::Down, 25, 25},
      {K::Right, 3, 13}, {K::Right, 13, 23},
      {K::Right, 18, 25},  // the partial column: its last entry
      {K::Right, 23, 23},  // already in the last column
      {K::Left, 23, 13}, {K::Left, 13, 3},  {K::Left, 3, 3},
      {K::PageDown, 3, 23}, {K::PageDown, 13, 25}, {K::PageUp, 23, 3}, {K::PageUp, 13, 1},
      {K::Home, 17, 1},  {K::End, 4, 25},
      {K::Right, 0, 1},  // no cursor yet: a key starts at the first entry
      {K::End, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.key) << " from " << c.from);
    EXPECT_EQ(CursorAfterColumnKey(g, c.key, c.from), c.to);
  }
  NameColumns empty = Grid(0, 400, 160);
  for (K key : {K::Up, K::Down, K::Right, K::End}) EXPECT_EQ(CursorAfterColumnKey(empty, key, 0), 0);
  // One row high: Left and Right go one entry, as Up and Down do.
  NameColumns flat = Grid(5, 8 * 25, 16);
  EXPECT_EQ(CursorAfterColumnKey(flat, K::Right, 2), 3);
  EXPECT_EQ(CursorAfterColumnKey(flat, K::Left, 2), 1);
}

TEST(NameColumns, ScrollKeepsTheCursorsColumnShown) {
  NameColumns g = Grid(45, 8 * 25, 160);  // 10 rows, 2 of 5 columns shown: max 3
  struct Case {
    int cursor, scroll, want;
  } cases[] = {
      {1, 0, 0},   {20, 0, 0},  // already shown
      {21, 0, 1},  // just right of the window: one column on
      {45, 0, 3},  // the end: the last column at the right, no further
      {5, 3, 0},   // left of the window: it becomes the first
      {0, 2, 2},   // no cursor: stays
      {0, 9, 3},   // a position beyond the range (the window grew) is clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << " at " << c.scroll);
    EXPECT_EQ(ScrollToShowCursor(g, c.cursor, c.scroll), c.want);
  }
}

TEST(NameColumns, ScrollBarStepsByColumns) {
  NameColumns g = Grid(45, 8 * 25, 160);  // 2 shown, max 3
  struct Case {
    int code, thumb, pos, step;
  } cases[] = {
      {1, 0, 0, 1},  {0, 0, 1, -1}, {0, 0, 0, 0},  // line down, up, up at the start
      {3, 0, 0, 2},  {3, 0, 2, 1},                // page down: a window of columns, clamped at the end
      {2, 0, 3, -2}, {4, 3, 1, 2},                // page up; the thumb released at 3
      {5, 3, 1, 0},                               // the thumb dragged: nothing until released
      {6, 0, 2, -2}, {7, 0, 1, 2},                // top, bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.pos);
    EXPECT_EQ(ColumnScrollStep(g, c.code, c.thumb, c.pos, ColumnScrollMax(g)), c.step);
  }
}

}  // namespace
