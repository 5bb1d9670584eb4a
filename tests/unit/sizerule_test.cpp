#include "shell/core/sizerule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ToolSizeRule, WidthsAndHeights) {
  struct Case {
    const char* what;
    ToolSizeInput in;
    int cx, cy;
  } cases[] = {
      {"picture only, sizes 32 and 8", {true, false, 99, 13, 32, 8}, 42, 42},
      {"picture only, defaults", {true, false, 0, 13, 32, 0}, 34, 34},
      {"name and picture, short name", {false, false, 20, 13, 32, 0}, 34, 47},
      {"name and picture, long name", {false, false, 60, 13, 32, 0}, 64, 47},
      {"empty name", {false, false, 0, 13, 32, 0}, 34, 47},
      {"no picture: one font cell + 2", {false, true, 40, 13, 32, 0}, 44, 15},
      {"extra size only counts for picture only", {false, false, 20, 13, 32, 8}, 34, 47},
      {"no picture and no label", {true, true, 0, 13, 32, 8}, 42, 2},
  };
  for (const Case& c : cases) {
    PixelSize s = ToolSizeRule(c.in);
    EXPECT_EQ(s.cx, c.cx) << c.what;
    EXPECT_EQ(s.cy, c.cy) << c.what;
  }
}

// The example screen: 640 x 480, ToolSize 32, a 13-pixel name font, tools
// 34 wide.
PlaceGrid Example() {
  PlaceGrid g;
  g.screenW = 640;
  g.screenH = 480;
  g.cellW = 38;
  g.cellH = 51;
  g.w = 34;
  g.h = 34 + 13;
  return g;
}

struct Screen {
  PlaceGrid g;
  std::vector<PlaceRect> windows;
  PlacePoint Place() {
    PlacePoint p = FindPlace(g, [&](int x, int y) {
      for (const PlaceRect& r : windows)
        if (FootprintOccupied(x, y, g.w, g.h, r)) return true;
      return false;
    });
    // The new tool's window as the platform would report it.
    windows.push_back({p.x, p.y, p.x + g.w, p.y + g.h});
    return p;
  }
};

TEST(FindPlace, TopRightCellThenDownThenTheNextColumn) {
  Screen s{Example(), {}};
  PlacePoint first = s.Place();
  EXPECT_EQ(first.x, 608);  // 606 snaps up: 606 mod 38 = 36 > 19
  EXPECT_EQ(first.y, 0);
  PlacePoint second = s.Place();
  EXPECT_EQ(second.x, 608);
  EXPECT_EQ(second.y, 51);
  // Rows while below 480 - 51: 0, 51, ..., 408 (nine of them).
  for (int i = 2; i < 9; ++i) EXPECT_EQ(s.Place().y, 51 * i);
  PlacePoint next = s.Place();
  EXPECT_EQ(next.x, 570);
  EXPECT_EQ(next.y, 0);
}

TEST(FindPlace, TouchingCountsAsOccupiedAndFreeGapsAreFound) {
  PlaceGrid g = Example();
  // A window whose right edge (exclusive, as the platform gives it) is the
  // footprint's left column still counts.
  EXPECT_TRUE(FootprintOccupied(608, 0, g.w, g.h, {570, 0, 608, 10}));
  EXPECT_FALSE(FootprintOccupied(608, 0, g.w, g.h, {570, 0, 607, 10}));
  EXPECT_TRUE(FootprintOccupied(608, 51, g.w, g.h, {600, 0, 620, 51}));
  EXPECT_FALSE(FootprintOccupied(608, 51, g.w, g.h, {600, 0, 620, 50}));

  // Top-right cell taken, the one below free: the tool goes there even
  // when a later cell of the same column is taken too.
  Screen s{g, {{608, 0, 642, 47}, {608, 102, 642, 149}}};
  PlacePoint p = s.Place();
  EXPECT_EQ(p.x, 608);
  EXPECT_EQ(p.y, 51);
}

TEST(FindPlace, AFullScreenStillGivesAPlaceOnTheScreen) {
  PlaceGrid g = Example();
  PlacePoint p = FindPlace(g, [](int, int) { return true; });
  EXPECT_GE(p.x, 0);
  EXPECT_LE(p.x + g.w, g.screenW);
  EXPECT_GE(p.y, 0);
  EXPECT_LE(p.y + g.h, g.screenH);
  EXPECT_EQ(p.y, 2);

  // A tool wider than the screen lands at the left edge.
  g.w = 700;
  p = FindPlace(g, [](int, int) { return true; });
  EXPECT_EQ(p.x, 0);
}

}  // namespace
