#include "shell/tools/deskremoval.h"

namespace {

struct Walk {
  ToolHandle trash;
  DeskId safeDesk;
  const TakeTool& take;

  // The Trash is neither freed under its own handler nor left in a freed
  // desk.
  void KeepTrash() {
    Tool* t = LockTool(trash);
    if (!t || t->desk == safeDesk) return;
    if (DeskRemoveTool(t->desk, trash, false) && DeskAddTool(safeDesk, *t)) MarkModified();
  }

  bool Take(ToolHandle h) { return !LockTool(h) || take(h); }

  // The desk's tools in list order, but its own Desk tool, which is kept
  // back in `deskTool`.
  bool Tools(DeskId desk, ToolHandle* deskTool) {
    for (ToolHandle h : DeskToolList(desk)) {
      Tool* t = LockTool(h);
      if (!t) continue;
      if (h == trash) {
        KeepTrash();
      } else if (IsType(*t, ToolType::Desk) && t->desk == desk) {
        *deskTool = h;
      } else if (!Take(h)) {
        return false;
      }
    }
    return true;
  }

  bool SubDesks(DeskId desk) {
    for (DeskId child : DeskChildren(desk))
      if (!Desk(child)) return false;
    return true;
  }

  // A desk met inside the removal: its tools, its sub-desks, then its
  // Desk tool; the questions come in the same order either way, as a Desk
  // tool has no file to ask about.
  bool Desk(DeskId desk) {
    ToolHandle deskTool = 0;
    if (!Tools(desk, &deskTool)) return false;
    if (!SubDesks(desk)) return false;
    return deskTool == 0 || Take(deskTool);
  }
};

}  // namespace

void RemoveDeskTree(DeskId desk, ToolHandle trash, DeskId safeDesk, const TakeTool& take) {
  Walk walk{trash, safeDesk, take};
  ToolHandle deskTool = 0;
  if (!walk.SubDesks(desk)) return;
  if (!walk.Tools(desk, &deskTool)) return;
  if (deskTool != 0) walk.Take(deskTool);
}
