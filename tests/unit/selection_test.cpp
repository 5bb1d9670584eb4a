// The directory window's selection rules as a user meets them: clicks with
// and without Shift and Ctrl, the keys, and the cursor at the ends.
#include "shell/dirwin/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Six entries; the marks as a string of 0 and 1 for the reading.
std::vector<DirEntry> Entries(const std::string& marks = "000000") {
  std::vector<DirEntry> e(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) e[i].selected = marks[i] == '1';
  return e;
}

std::string Marks(const std::vector<DirEntry>& e) {
  std::string s;
  for (const DirEntry& d : e) s += d.selected ? '1' : '0';
  return s;
}

struct Click {
  int line;
  bool shift, ctrl;
};

TEST(DirSelection, ClicksMarkOneAWholeRangeOrOneMore) {
  struct {
    const char* what;
    std::vector<Click> clicks;
    std::string marks;
    int anchor;
  } cases[] = {
      {"a click", {{3, false, false}}, "001000", 2},
      {"another click moves it", {{3, false, false}, {5, false, false}}, "000010", 4},
      {"the same entry again stays the one", {{3, false, false}, {3, false, false}}, "001000", 2},
      {"Shift selects the range from the anchor",
       {{2, false, false}, {5, true, false}},
       "011110",
       1},
      {"Shift upwards", {{5, false, false}, {2, true, false}}, "011110", 4},
      {"a new Shift range replaces the last",
       {{2, false, false}, {5, true, false}, {3, true, false}},
       "011000",
       1},
      {"Ctrl adds", {{2, false, false}, {5, false, true}}, "010010", 4},
      {"Ctrl on a selected entry takes it away",
       {{2, false, false}, {2, false, true}},
       "000000",
       1},
      {"Ctrl and Shift add a range to the rest",
       {{1, false, false}, {4, false, true}, {6, true, true}},
       "100111",
       3},
      {"a plain click after a wide one leaves one",
       {{1, false, false}, {4, true, false}, {6, false, false}},
       "000001",
       5},
  };
  for (const auto& c : cases) {
    std::vector<DirEntry> e = Entries();
    SelectionMarks m;
    m.count = 6;
    for (const Click& k : c.clicks) SelectByClick(e, m, k.line, k.shift, k.ctrl);
    EXPECT_EQ(Marks(e), c.marks) << c.what;
    EXPECT_EQ(m.anchor, c.anchor) << c.what;
  }
}

TEST(DirSelection, KeysSelectUnderTheCursorAndSelectAllGoesWithThePlainOnes) {
  std::vector<DirEntry> e = Entries("111111");
  SelectionMarks m;
  m.count = 6;
  m.all = true;
  m.cursor = 3;
  SelectByKey(e, m, false, false);  // after Down: the Select All goes
  EXPECT_EQ(Marks(e), "001000");
  EXPECT_FALSE(m.all);
  m.cursor = 4;
  SelectByKey(e, m, false, true);  // Shift+Down adds
  EXPECT_EQ(Marks(e), "001100");
  EXPECT_TRUE(m.extended);
  m.cursor = 6;
  SelectByKey(e, m, true, false);  // Space toggles and keeps the rest
  EXPECT_EQ(Marks(e), "001101");
  SelectByKey(e, m, true, false);
  EXPECT_EQ(Marks(e), "001100");
  m.cursor = 2;
  SelectByKey(e, m, false, false);  // a plain key after a wide selection
  EXPECT_EQ(Marks(e), "010000");
  EXPECT_EQ(m.anchor, 1);

  // No entries: nothing to mark, no anchor moved.
  std::vector<DirEntry> none;
  SelectionMarks empty;
  SelectByKey(none, empty, false, false);
  SelectByClick(none, empty, 1, false, false);
  EXPECT_EQ(empty.anchor, 0);
}

TEST(DirSelection, TheCursorStaysOnTheListAndTheListFollowsIt) {
  // 30 entries, 10 rows, entry 5 on the top row.
  struct {
    DirKey key;
    int cursor, scrollBefore, scrollAfter;
    DirScroll scroll;
    int after;
  } cases[] = {
      {DirKey::Up, 1, 0, 0, DirScroll::None, 1},
      {DirKey::Up, 8, 5, 5, DirScroll::None, 7},
      {DirKey::Up, 5, 5, 4, DirScroll::LineUp, 4},
      {DirKey::Down, 14, 5, 6, DirScroll::LineDown, 15},
      {DirKey::Down, 12, 5, 5, DirScroll::None, 13},
      {DirKey::Down, 30, 21, 21, DirScroll::LineDown, 30},
      {DirKey::PageDown, 6, 5, 15, DirScroll::PageDown, 15},
      {DirKey::PageUp, 6, 5, 0, DirScroll::PageUp, 1},
      {DirKey::End, 6, 5, 21, DirScroll::Bottom, 30},
      {DirKey::Home, 6, 5, 0, DirScroll::Top, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScrollForDirKey(c.key, c.cursor, c.scrollBefore, 10), c.scroll)
        << static_cast<int>(c.key) << " at " << c.cursor;
    EXPECT_EQ(CursorAfterDirKey(c.key, c.cursor, 30, c.scrollAfter), c.after)
        << static_cast<int>(c.key) << " at " << c.cursor;
  }
  // An empty list has no line for the cursor.
  for (DirKey k : {DirKey::Home, DirKey::End, DirKey::PageUp, DirKey::PageDown})
    EXPECT_EQ(CursorAfterDirKey(k, 0, 0, 0), 0);
}

}  // namespace
