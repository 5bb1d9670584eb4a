// The tree window's scroll, key and click arithmetic, at the edges a user
// reaches: the top, the bottom, a tree shorter than the window, a window
// too low for one line.
#include "shell/tree/treenav.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeScroll, RoomBelowTheLastNameAndClampedChanges) {
  EXPECT_EQ(TreeScrollMax(30, 10), 22);
  EXPECT_EQ(TreeScrollMax(5, 10), 0);  // all shown: no scroll
  EXPECT_EQ(TreeScrollMax(0, 0), 2);

  struct {
    TreeScroll s;
    TreeScrollCode code;
    int thumb, change, taken;
  } cases[] = {
      {{0, 22, 10}, TreeScrollCode::LineUp, 0, -1, 0},
      {{5, 22, 10}, TreeScrollCode::LineDown, 0, 1, 1},
      {{5, 22, 10}, TreeScrollCode::PageUp, 0, -10, -5},
      {{18, 22, 10}, TreeScrollCode::PageDown, 0, 10, 4},
      {{3, 22, 0}, TreeScrollCode::PageDown, 0, 1, 1},  // no whole line: one
      {{3, 22, 0}, TreeScrollCode::PageUp, 0, -1, -1},
      {{3, 22, 10}, TreeScrollCode::Track, 17, 14, 14},
      {{3, 22, 10}, TreeScrollCode::Top, 0, -3, -3},
      {{3, 22, 10}, TreeScrollCode::Bottom, 0, 19, 19},
      {{3, 22, 10}, TreeScrollCode::Other, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int change = TreeScrollChange(c.s, c.code, c.thumb);
    EXPECT_EQ(change, c.change) << static_cast<int>(c.code);
    EXPECT_EQ(ClampTreeScroll(c.s, change), c.taken) << static_cast<int>(c.code);
  }
}

TEST(TreeCursor, KeysMoveTheCursorAndScrollWhereItWouldLeaveTheWindow) {
  // 30 lines below the root, a window of 10 lines.
  const int count = 30;
  struct {
    const char* what;
    TreeScroll s;
    int cursor;
    TreeKey key;
    int scrollBy, after;
  } cases[] = {
      {"Up at the root", {0, 22, 10}, 0, TreeKey::Up, 0, 0},
      {"Up inside the window", {4, 22, 10}, 8, TreeKey::Up, 0, 7},
      {"Up on the first line shown", {4, 22, 10}, 4, TreeKey::Up, -1, 3},
      {"Down inside the window", {4, 22, 10}, 8, TreeKey::Down, 0, 9},
      {"Down on the last line shown", {4, 22, 10}, 13, TreeKey::Down, 1, 14},
      {"Down at the last line", {22, 22, 10}, 30, TreeKey::Down, 0, 30},
      {"Page Down", {4, 22, 10}, 6, TreeKey::PageDown, 10, 14},
      {"Page Down near the end", {20, 22, 10}, 25, TreeKey::PageDown, 2, 22},
      {"Page Up near the top", {3, 22, 10}, 5, TreeKey::PageUp, -3, 0},
      {"End", {4, 22, 10}, 6, TreeKey::End, 18, 30},
      {"Home", {4, 22, 10}, 6, TreeKey::Home, -4, 0},
  };
  for (const auto& c : cases) {
    TreeKeyStep step = StepTreeCursor(c.s, c.cursor, count, c.key);
    EXPECT_EQ(step.scrollBy, c.scrollBy) << c.what;
    EXPECT_EQ(step.cursor, c.after) << c.what;
  }
  // A tree of the root alone: every key leaves the cursor on it.
  for (TreeKey k : {TreeKey::Up, TreeKey::Down, TreeKey::PageUp, TreeKey::PageDown, TreeKey::End,
                    TreeKey::Home}) {
    TreeKeyStep step = StepTreeCursor(TreeScroll{0, 0, 10}, 0, 0, k);
    EXPECT_EQ(step.scrollBy, 0);
    EXPECT_EQ(step.cursor, 0);
  }
}

TEST(TreeClick, LinesBelowTheTreeAndBesideTheNameHitNothing) {
  EXPECT_EQ(TreeLineAt(0, 16, 0, 5), 0);
  EXPECT_EQ(TreeLineAt(47, 16, 0, 5), 2);
  EXPECT_EQ(TreeLineAt(47, 16, 3, 5), 5);
  EXPECT_EQ(TreeLineAt(64, 16, 3, 5), -1);  // under the last line
  EXPECT_EQ(TreeLineAt(40, 0, 0, 5), -1);
  // Depth 2: the name starts at column 6; the stroke before it counts.
  EXPECT_FALSE(TreeNameHit(3, 2));
  EXPECT_TRUE(TreeNameHit(4, 2));
  EXPECT_TRUE(TreeNameHit(15, 2));
  EXPECT_FALSE(TreeNameHit(16, 2));
  EXPECT_TRUE(TreeNameHit(0, 0));  // the root
}

}  // namespace
