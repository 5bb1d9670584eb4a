/*
 * Sizes a tool's window and finds it a free grid cell or an on-screen position, taking rectangles
 * and an occupancy test from the caller.
 */
#include "shell/core/sizerule.h"

#include <algorithm>

PixelSize ToolSizeRule(const ToolSizeInput& in) {
  PixelSize s;
  int label = in.imageOnly ? 0 : in.labelWidth;
  // Example: a label 50 wide with toolSize 32 and not image-only gives cx = max(52, 32) + 2 = 54,
  // and a font height of 16 gives cy = 32 + 16 + 2 = 50.
  s.cx = (in.imageOnly ? in.extraSize : 0) + std::max(label + 2, in.toolSize) + 2;
  s.cy = in.noIcon ? 0 : in.toolSize + (in.imageOnly ? in.extraSize : 0);
  if (!in.imageOnly) s.cy += in.fontHeight;
  s.cy += 2;
  return s;
}

bool FootprintOccupied(int left, int top, int w, int h, const PlaceRect& o) {
  int right = left + w - 1, bottom = top + h - 1;
  // Right and bottom are inclusive, so a footprint that only touches the other rectangle's edge
  // counts as occupied.
  return bottom >= o.top && o.bottom >= top && o.right >= left && right >= o.left;
}

namespace {
// Rounds to the nearest multiple, with halves going down: with cell 38, 50 snaps to 38 and 70
// snaps to 76.
int Snap(int v, int cell) {
  int r = v % cell;
  v -= r;
  if (r > cell / 2) v += cell;
  return v;
}
}  // namespace

PlacePoint FindPlace(const PlaceGrid& g, const std::function<bool(int, int)>& occupied) {
  int x = -1, y = 0;
  if (x > g.screenW - g.w) x = 0;
  // The start x of -1 always ends up here, at the right edge: screenW minus the footprint width.
  if (x < 0) x = g.screenW - g.w;
  if (y > g.screenH - g.h) y = 0;
  if (y < 0) y = g.screenH - g.h;
  if (g.cellW <= 0 || g.cellH <= 0) return {std::max(x, 0), std::max(y, 0)};
  x = Snap(std::max(x, 0), g.cellW);
  y = Snap(std::max(y, 0), g.cellH);
  const int windowH = g.windowH > 0 ? g.windowH : g.h;
  auto onScreen = [&](int cx, int cy) {
    return PlacePoint{std::max(std::min(cx, g.screenW - g.w), 0),
                      std::max(std::min(cy, g.screenH - windowH), 0)};
  };
  PlacePoint p = onScreen(x, y);
  if (!occupied(p.x, p.y)) return p;
  for (int cx = x; cx >= 0; cx -= g.cellW)
    for (int cy = cx == x ? y : 0; cy < g.screenH - g.cellH; cy += g.cellH) {
      p = onScreen(cx, cy);
      if (!occupied(p.x, p.y)) return p;
    }
  // A full screen: over the tool in the top-right cell, offset so that both
  // stay visible, and never off the screen.
  return onScreen(x - 2, 2);
}

PlacePoint KeepOnScreen(const PlaceRect& r, int screenW, int screenH, int grip) {
  int w = r.right - r.left, h = r.bottom - r.top;
  int seenW = std::min(r.right, screenW) - std::max(r.left, 0);
  int seenH = std::min(r.bottom, screenH) - std::max(r.top, 0);
  // Example: with grip 10, a window 100 wide showing 8 pixels of its width moves, while one
  // showing 10 stays.
  if (seenW >= std::min(grip, w) && seenH >= std::min(grip, h)) return {r.left, r.top};
  return {std::max(std::min(r.left, screenW - w), 0), std::max(std::min(r.top, screenH - h), 0)};
}
