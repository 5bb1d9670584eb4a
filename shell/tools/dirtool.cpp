// The double-click on a Dir or Tree tool: its window opens on the tool's
// directory.
#include "shell/tools/dirtool.h"

#include "shell/core/launch.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/tools/drops.h"
#include "shell/tree/treewnd.h"

namespace {

// Copies the tool's run rectangle into a platform RECT field by field. A left edge of -1 marks a
// tool with no rectangle, and both callers below test for that before they use this.
RECT RunRect(const Tool& t) {
  return RECT{t.runRect.left, t.runRect.top, t.runRect.right, t.runRect.bottom};
}

}  // namespace

// On a 1024 by 768 screen the default is 0,0 to 320,552: 5*1024/16 is 320, and 18*768/25 is
// 552.96, cut to 552.
RECT TreeToolRect(const Tool& tree) {
  if (tree.runRect.left != -1) return RunRect(tree);
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  return RECT{0, 0, 5 * w / 16, 18 * h / 25};
}

// Any dropped tool goes to the shared directory drop. A double-click first enters the tool's
// directory and stops there if that fails, still returning 1. A tool without a run rectangle
// passes -1 as its place; otherwise the window gets the rectangle's corner, width and height.
int DirDrop(Tool& target, POINT, Tool* dropped) {
  if (dropped) return DropOnDirectory(target, *dropped);
  if (!EnterDir(target.directory)) return 1;
  if (target.runRect.left == -1) {
    OpenDirWindow(WindowOf(target), nullptr, false, -1, 0, 0, 0);
    return 1;
  }
  RECT r = RunRect(target);
  OpenDirWindow(WindowOf(target), nullptr, false, r.left, r.top, r.right - r.left,
                r.bottom - r.top);
  return 1;
}

// Works like DirDrop, except that a Tree window is always given a rectangle, the default one when
// the tool has none.
int TreeDrop(Tool& target, POINT, Tool* dropped) {
  if (dropped) return DropOnDirectory(target, *dropped);
  if (!EnterDir(target.directory)) return 1;
  RECT r = TreeToolRect(target);
  OpenTreeWindow(WindowOf(target), r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 1;
}
