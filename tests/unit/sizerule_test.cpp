#include "shell/core/sizerule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
    windows.push_back({p.x, p.y, p.x + g.w, p.y + (g.windowH ? g.windowH : g.h)});
    return p;
  }
};

TEST(FindPlace, TopRightCellThenDownThenTheNextColumn) {
  Screen s{Example(), {}};
  PlacePoint first = s.Place();
  // 606 snaps up to 608 (606 mod 38 = 36 > 19), which would put the tool's
  // last two columns beyond the edge: it stays at 606.
  EXPECT_EQ(first.x, 606);
  EXPECT_EQ(first.y, 0);
  PlacePoint second = s.Place();
  EXPECT_EQ(second.x, 606);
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
  Screen s{g, {{606, 0, 640, 47}, {606, 102, 640, 149}}};
  PlacePoint p = s.Place();
  EXPECT_EQ(p.x, 606);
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

// Tools of the widths names give ("calculat", "Text Ed", a desk with a long
// name) placed one after another: each lies wholly on the screen and on no
// other, on the smallest screen and on a common one.
TEST(FindPlace, WideToolsStayOnTheScreenAndOffEachOther) {
  const int widths[] = {34, 74, 34, 58, 120, 34, 34, 90, 34, 66, 34, 34, 34, 80, 34, 34};
  for (PlacePoint screen : {PlacePoint{640, 480}, PlacePoint{1024, 768}}) {
    for (int toolSize : {32, 48}) {
      Screen s{Example(), {}};
      s.g.screenW = screen.x;
      s.g.screenH = screen.y;
      s.g.cellW = toolSize + 6;
      s.g.cellH = toolSize + 6 + 13;
      for (int i = 0; i < 40; ++i) {
        s.g.w = std::max(widths[i % 16], toolSize + 2);
        s.g.h = s.g.w + 13;
        s.g.windowH = toolSize + 13 + 2;
        s.Place();
      }
      std::string where = std::to_string(screen.x) + " size " + std::to_string(toolSize);
      for (size_t i = 0; i < s.windows.size(); ++i) {
        const PlaceRect& a = s.windows[i];
        EXPECT_GE(a.left, 0) << where << " tool " << i;
        EXPECT_GE(a.top, 0) << where << " tool " << i;
        EXPECT_LE(a.right, screen.x) << where << " tool " << i;
        EXPECT_LE(a.bottom, screen.y) << where << " tool " << i;
        for (size_t j = 0; j < i; ++j) {
          const PlaceRect& b = s.windows[j];
          bool overlap =
              a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
          EXPECT_FALSE(overlap) << where << " tools " << j << " and " << i;
        }
      }
    }
  }
}

TEST(KeepOnScreen, ToolsThatShowTooLittleComeBackWhole) {
  struct Case {
    const char* what;
    PlaceRect window;
    PlacePoint want;
  } cases[] = {
      {"wholly on the screen", {100, 100, 134, 147}, {100, 100}},
      {"half beyond the right edge stays", {620, 100, 654, 147}, {620, 100}},
      {"twelve pixels left on the right", {628, 100, 662, 147}, {628, 100}},
      {"eleven pixels left on the right", {629, 100, 663, 147}, {606, 100}},
      {"beyond the left edge", {-30, 50, 4, 97}, {0, 50}},
      {"saved at x = 3000", {3000, 40, 3034, 87}, {606, 40}},
      {"below the bottom", {200, 900, 234, 947}, {200, 433}},
      {"above and left of the screen", {-500, -500, -466, -453}, {0, 0}},
      {"wider than the screen, out of sight", {-900, 10, -100, 57}, {0, 10}},
  };
  for (const Case& c : cases) {
    PlacePoint p = KeepOnScreen(c.window, 640, 480, 12);
    EXPECT_EQ(p.x, c.want.x) << c.what;
    EXPECT_EQ(p.y, c.want.y) << c.what;
  }
}

}  // namespace
