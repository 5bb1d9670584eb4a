/*
 * Places tools on the screen and keeps them within reach. AutoPlace builds a PlaceGrid from the
 * screen and tool sizes, gathers every other tool's rectangles, and takes the first place
 * FindPlace offers where the footprint meets none of them. AutoPlace only writes x and y;
 * ArrangeTools and the screen-keeping functions move the windows themselves. Every change made to
 * a stored place calls MarkModified.
 */
#include "shell/core/placement.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "shell/core/desk.h"
#include "shell/core/shellstate.h"
#include "shell/core/sizerule.h"
#include "shell/core/toolfind.h"
#include "shell/core/toolsize.h"

namespace {

// A tool keeps at least this much of itself on the screen to be grabbed.
constexpr int kGrip = 12;

// Every other tool's window rectangle, hidden tools included, and the place
// the tool goes back to: a tool being dragged onto the Copy tool has its
// window there, but its place is where it stays.
std::vector<PlaceRect> OtherToolRects(const Tool& self) {
  std::vector<PlaceRect> rects;
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    // Unlocked tools, the tool itself and tools without a window take no room.
    if (!t || h == self.self || !WindowOf(*t)) continue;
    RECT r;
    if (!GetWindowRect(WindowOf(*t), &r)) continue;
    rects.push_back({r.left, r.top, r.right, r.bottom});
    // x = -1 means the tool has no stored place; otherwise the stored place, when it differs from
    // the window, is blocked too, with the window's size.
    if (t->x != -1 && (t->x != r.left || t->y != r.top))
      rects.push_back({t->x, t->y, t->x + r.right - r.left, t->y + r.bottom - r.top});
  }
  return rects;
}

PlacePoint ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace

int AutoPlace(Tool& tool) {
  PlaceGrid g;
  g.screenW = GetSystemMetrics(SM_CXSCREEN);
  g.screenH = GetSystemMetrics(SM_CYSCREEN);
  // Cells are the tool size plus 6 pixels, plus the name line in height: toolSize 32 and font
  // height 13 give 38 by 51.
  g.cellW = g_shell.toolSize + 6;
  g.cellH = g_shell.toolSize + 6 + g_shell.nameFont.height;
  PixelSize size = ToolWindowSize(tool);
  g.w = size.cx;
  // The footprint is a square of the window's width plus the name line; windowH keeps the real
  // window height.
  g.h = g.w + g_shell.nameFont.height;
  g.windowH = size.cy;
  std::vector<PlaceRect> others = OtherToolRects(tool);
  PlacePoint p = FindPlace(g, [&](int x, int y) {
    for (const PlaceRect& r : others)
      if (FootprintOccupied(x, y, g.w, g.h, r)) return true;
    return false;
  });
  tool.x = static_cast<std::int16_t>(p.x);
  tool.y = static_cast<std::int16_t>(p.y);
  return 1;
}

void ArrangeTools() {
  if (!DeskInUse(kTopDesk)) return;
  // Each window is moved before the next tool is placed, so the next OtherToolRects already sees
  // the new place.
  DeskWalk(kTopDesk, [](Tool& t) {
    AutoPlace(t);
    if (HWND w = WindowOf(t))
      SetWindowPos(w, nullptr, t.x, t.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    MarkModified();
    return 1;
  });
}

POINT PlaceOnScreen(HWND window, int x, int y) {
  RECT r;
  // Without a window rectangle the point is returned unchanged.
  if (!window || !GetWindowRect(window, &r)) return POINT{x, y};
  PlacePoint screen = ScreenSize();
  PlacePoint p =
      KeepOnScreen({x, y, x + r.right - r.left, y + r.bottom - r.top}, screen.x, screen.y, kGrip);
  return POINT{p.x, p.y};
}

bool KeepToolOnScreen(Tool& tool) {
  HWND w = WindowOf(tool);
  // An unplaced tool (x = -1) is left alone.
  if (!w || tool.x == -1) return false;
  POINT p = PlaceOnScreen(w, tool.x, tool.y);
  if (p.x == tool.x && p.y == tool.y) return false;
  tool.x = static_cast<std::int16_t>(p.x);
  tool.y = static_cast<std::int16_t>(p.y);
  SetWindowPos(w, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  MarkModified();
  return true;
}

void KeepAllToolsOnScreen() {
  for (ToolHandle h : Tools().All())
    if (Tool* t = LockTool(h)) KeepToolOnScreen(*t);
}

void MoveDeskMembers(Tool& deskTool, int newX, int newY) {
  // The deltas come from the Desk tool's current place, so this must run before deskTool.x and y
  // are updated: a move from (100, 50) to (130, 40) shifts each member by 30 and -10.
  int dx = newX - deskTool.x, dy = newY - deskTool.y;
  DeskForEachTool(
      [&](Tool& t) {
        t.x = static_cast<std::int16_t>(t.x + dx);
        t.y = static_cast<std::int16_t>(t.y + dy);
        RelayoutTool(t);
        return 1;
      },
      DeskFirstTool(deskTool.desk));
}
