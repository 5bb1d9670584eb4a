// The directory window's model: the view settings text kept in a tool, the
// placement of new windows in the 2 x 2 block, and the scroll rules.
#include "shell/dirwin/viewtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ViewSettingsText, RoundTripsEverySettingWithBitSevenSet) {
  ViewSettings s;
  s.viewColumns = kViewShort;
  s.sortKey = kSortSize;
  s.options = 1;
  s.fileSpec = "*.TXT *.DOC";
  std::string text = ViewSettingsText(s);
  EXPECT_EQ(text, std::string("A\x81\x84\x81*.TXT *.DOC"));
  ViewSettings back;
  ASSERT_TRUE(ParseViewSettingsText(text, back));
  EXPECT_EQ(back.viewColumns, kViewShort);
  EXPECT_EQ(back.sortKey, kSortSize);
  EXPECT_EQ(back.options, 1u);
  EXPECT_EQ(back.fileSpec, "*.TXT *.DOC");
  // The Long view's byte is 0xBD.
  EXPECT_EQ(ViewSettingsText(ViewSettings{}), std::string("A\xBD\x81\x80*.*"));
}

TEST(ViewSettingsText, TextsWithoutSettingsLeaveTheSettingsAlone) {
  for (std::string text : {std::string(), std::string("B\x81\x81\x81*.*"), std::string("A"),
                           std::string("A\x81\x81"), std::string("C:\\DOCS /p")}) {
    SCOPED_TRACE(text);
    ViewSettings s;
    s.fileSpec = "*.EXE";
    EXPECT_FALSE(ParseViewSettingsText(text, s));
    EXPECT_EQ(s.fileSpec, "*.EXE");
    EXPECT_EQ(s.viewColumns, kViewLong);
  }
}

TEST(ViewSettingsText, ReadsAtMost31CharactersOfTheSpecAndTheNewTreeDefault) {
  ViewSettings s;
  std::string spec(40, 'X');
  ASSERT_TRUE(ParseViewSettingsText("A\xBD\x88\x80" + spec, s));
  EXPECT_EQ(s.fileSpec, std::string(31, 'X'));
  EXPECT_EQ(s.sortKey, kSortDate);
  // What a new Tree tool gets: Short, by name, a companion, all files.
  ASSERT_TRUE(ParseViewSettingsText("A\x81\x81\x81*.*", s));
  EXPECT_EQ(s.viewColumns, kViewShort);
  EXPECT_EQ(s.sortKey, kSortName);
  EXPECT_EQ(s.options, 1u);
  EXPECT_EQ(s.fileSpec, "*.*");
}

TEST(ViewSettingsText, ATreeReplacesOnlyItsOptionsByte) {
  ViewSettings s;
  s.options = 0;
  s.viewColumns = kViewLong;
  EXPECT_EQ(MergeOptionsByte("A\x81\x84\x81*.TXT", s), std::string("A\x81\x84\x80*.TXT"));
  // No settings before: the whole text.
  EXPECT_EQ(MergeOptionsByte("", s), ViewSettingsText(s));
}

DirScreenMetrics Screen(int width, int height) {
  DirScreenMetrics m;
  m.charWidth = 8;
  m.lineHeight = 16;
  m.cxFrame = 4;
  m.cxVScroll = 16;
  m.cxMin = 100;
  m.cyMin = 30;
  m.screenWidth = width;
  m.screenHeight = height;
  return m;
}

TEST(PlaceDirWindow, FillsTheFourCellsInTurnAndSkipsCellsOffTheScreen) {
  DirScreenMetrics m = Screen(1024, 768);
  int slot = 4;
  const int w = 47 * 8 + 8 + 16, h = 15 * 16;
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 5; ++i) {
    WindowPlace r = PlaceDirWindow(slot, m, kViewLong, false, nullptr);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
    seen.emplace_back(r.x, r.y);
  }
  std::vector<std::pair<int, int>> want{{0, 0}, {w, 0}, {0, h}, {w, h}, {0, 0}};
  EXPECT_EQ(seen, want);
  // A screen two cells wide but one cell high: the bottom cells are skipped.
  m = Screen(2 * w, h + 10);
  slot = 4;
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    WindowPlace r = PlaceDirWindow(slot, m, kViewLong, false, nullptr);
    seen.emplace_back(r.x, r.y);
  }
  want = {{0, 0}, {w, 0}, {0, 0}};
  EXPECT_EQ(seen, want);
  // Nowhere fits: the top-left corner.
  m = Screen(w - 1, h - 1);
  WindowPlace r = PlaceDirWindow(slot, m, kViewShort, false, nullptr);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 16 * 8 + 8 + 16);
}

TEST(PlaceDirWindow, ACompanionTouchesItsTreeOnTheSideWithMoreRoom) {
  DirScreenMetrics m = Screen(1024, 768);
  const int w = 16 * 8 + 8 + 16;
  int slot = 2;  // a companion starts again at the first cell
  WindowPlace tree{100, 50, 200, 300};
  WindowPlace r = PlaceDirWindow(slot, m, kViewShort, true, &tree);
  EXPECT_EQ(r.x, 300);
  EXPECT_EQ(r.y, 50);
  EXPECT_EQ(slot, 0);
  tree = WindowPlace{700, 600, 200, 100};
  slot = 4;
  r = PlaceDirWindow(slot, m, kViewShort, true, &tree);
  EXPECT_EQ(r.x, 700 - w);
  EXPECT_EQ(r.y, 0);  // at the tree's top it would leave the screen
}

TEST(DirScrolling, RangesAndStepsFollowTheRules) {
  // 100 entries, 10 rows: the bottom leaves one empty row under the last.
  EXPECT_EQ(VScrollMaxFor(100, 160, 16), 92);
  EXPECT_EQ(VScrollMaxFor(3, 160, 16), 0);
  EXPECT_EQ(HScrollMaxFor(45, 200, 8), 22);
  EXPECT_EQ(HScrollMaxFor(0, 200, 8), 0);
  struct Case {
    int code, thumb, pos, max, page, want;
  };
  // SB_LINEUP 0, LINEDOWN 1, PAGEUP 2, PAGEDOWN 3, THUMBPOSITION 4,
  // THUMBTRACK 5, TOP 6, BOTTOM 7, ENDSCROLL 8.
  for (Case c : {Case{0, 0, 0, 10, 5, 0}, Case{1, 0, 10, 10, 5, 0}, Case{1, 0, 3, 10, 5, 1},
                 Case{2, 0, 7, 10, 5, -5}, Case{2, 0, 3, 10, 5, -3}, Case{3, 0, 3, 10, 0, 1},
                 Case{3, 0, 8, 10, 5, 2}, Case{5, 9, 3, 10, 5, 6}, Case{4, 9, 3, 10, 5, 0},
                 Case{6, 0, 7, 10, 5, -7}, Case{7, 0, 7, 10, 5, 3}, Case{8, 0, 7, 10, 5, 0},
                 Case{5, 90000, 0, 100000, 5, 90000}}) {
    SCOPED_TRACE(testing::Message() << c.code << " at " << c.pos);
    EXPECT_EQ(VScrollStep(c.code, c.thumb, c.pos, c.max, c.page), c.want);
  }
  for (Case c : {Case{2, 0, 5, 20, 0, -5}, Case{3, 0, 5, 20, 0, 8}, Case{3, 0, 15, 20, 0, 5},
                 Case{5, 12, 5, 20, 0, 0}, Case{4, 12, 5, 20, 0, 7}, Case{1, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.code << " at " << c.pos);
    EXPECT_EQ(HScrollStep(c.code, c.thumb, c.pos, c.max), c.want);
  }
}

}  // namespace
