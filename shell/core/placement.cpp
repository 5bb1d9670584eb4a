#include "shell/core/placement.h"

#include <windows.h>

#include <vector>

#include "shell/core/desk.h"
#include "shell/core/shellstate.h"
#include "shell/core/sizerule.h"
#include "shell/core/toolsize.h"
#include "shell/core/toolwnd.h"

namespace {

// Every other tool's window rectangle, hidden tools included.
std::vector<PlaceRect> OtherToolRects(const Tool& self) {
  std::vector<PlaceRect> rects;
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (!t || h == self.self || !WindowOf(*t)) continue;
    RECT r;
    if (GetWindowRect(WindowOf(*t), &r)) rects.push_back({r.left, r.top, r.right, r.bottom});
  }
  return rects;
}

}  // namespace

int AutoPlace(Tool& tool) {
  PlaceGrid g;
  g.screenW = GetSystemMetrics(SM_CXSCREEN);
  g.screenH = GetSystemMetrics(SM_CYSCREEN);
  g.cellW = g_shell.toolSize + 6;
  g.cellH = g_shell.toolSize + 6 + g_shell.nameFont.height;
  g.w = ToolWindowSize(tool).cx;
  g.h = g.w + g_shell.nameFont.height;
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
  DeskWalk(kTopDesk, [](Tool& t) {
    AutoPlace(t);
    if (HWND w = WindowOf(t))
      SetWindowPos(w, nullptr, t.x, t.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    MarkModified();
    return 1;
  });
}
