#include "shell/core/sizerule.h"

#include <algorithm>

PixelSize ToolSizeRule(const ToolSizeInput& in) {
  PixelSize s;
  int label = in.imageOnly ? 0 : in.labelWidth;
  s.cx = (in.imageOnly ? in.extraSize : 0) + std::max(label + 2, in.toolSize) + 2;
  s.cy = in.noIcon ? 0 : in.toolSize + (in.imageOnly ? in.extraSize : 0);
  if (!in.imageOnly) s.cy += in.fontHeight;
  s.cy += 2;
  return s;
}

bool FootprintOccupied(int left, int top, int w, int h, const PlaceRect& o) {
  int right = left + w - 1, bottom = top + h - 1;
  return bottom >= o.top && o.bottom >= top && o.right >= left && right >= o.left;
}

namespace {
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
  if (x < 0) x = g.screenW - g.w;
  if (y > g.screenH - g.h) y = 0;
  if (y < 0) y = g.screenH - g.h;
  if (g.cellW <= 0 || g.cellH <= 0) return {std::max(x, 0), std::max(y, 0)};
  x = Snap(std::max(x, 0), g.cellW);
  y = Snap(std::max(y, 0), g.cellH);
  if (!occupied(x, y)) return {x, y};
  for (int cx = x; cx >= 0; cx -= g.cellW)
    for (int cy = cx == x ? y : 0; cy < g.screenH - g.cellH; cy += g.cellH)
      if (!occupied(cx, cy)) return {cx, cy};
  // A full screen: over the tool in the top-right cell, offset so that both
  // stay visible, and never off the screen.
  int fx = std::min(x - 2, g.screenW - g.w), fy = 2;
  return {std::max(fx, 0), std::min(fy, std::max(g.screenH - g.h, 0))};
}
