// The Desk tool's DropHandler: a tool dropped on a Desk tool goes into its
// drawer, a desk dropped on it becomes a sub-desk, and a double-click opens
// and closes the drawer or runs what it holds.
#include <windows.h>

#include "shell/core/desk.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/tools/drops.h"
#include "shell/tools/hide.h"

namespace {

constexpr const char* kAskToolIntoDesk = "Put Tool into Desk drawer?";
constexpr const char* kAskDeskIntoDesk = "Put Desk into another Desk's drawer?";

bool Ask(const Tool& owner, const char* question) {
  return MessageBoxA(WindowOf(owner), question, kAppName, MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
}

void RunDeskContents(const Tool& deskTool) {
  DeskForEachTool(
      [](Tool& t) {
        if (!IsType(t, ToolType::Desk)) RunTool(t.self, nullptr, POINT{0, 0});
        return 1;
      },
      DeskFirstTool(deskTool.desk));
}

}  // namespace

int DeskDrop(Tool& target, POINT, Tool* dropped) {
  if (dropped && !IsType(*dropped, ToolType::Desk)) {
    if (Ask(*dropped, kAskToolIntoDesk)) DeskMoveTool(target, *dropped);
  } else if (dropped) {
    if (DeskIsWithin(target.desk, dropped->desk)) {
      ReportError(nullptr, 0, IDS_MSG_DESK_INSIDE_ITSELF);
    } else if (Ask(*dropped, kAskDeskIntoDesk)) {
      DeskUnlink(dropped->desk);
      DeskLinkChild(dropped->desk, target.desk);
      MarkModified();
    }
  } else if (target.kind & kRunDeskContents) {
    RunDeskContents(target);
  } else {
    if (ShowDeskContents(target.desk, false) == 0) HideDeskSubtree(target.desk, false);
    ShowTool(target);
  }
  return 1;
}
