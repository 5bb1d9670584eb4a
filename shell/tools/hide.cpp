/*
 * Hides and shows tools, counting each real change of a tool's hidden flag as a change to save,
 * and walks desks to hide a whole subtree or show a desk's contents. A Hide tool's double-click
 * toggles the windows reached from the top desk without touching the hidden flags. g_allHidden
 * records which way it went, so the next double-click shows again just the tools not marked
 * hidden.
 */
#include "shell/tools/hide.h"

#include <windows.h>

#include "shell/core/toolwnd.h"
#include "shell/tools/drops.h"

namespace {
// Set only by ToggleScreen and read through AllHidden.
bool g_allHidden = false;
}  // namespace

bool AllHidden() { return g_allHidden; }

void HideTool(Tool& tool, bool putBack) {
  HWND w = WindowOf(tool);
  if (putBack && w) {
    SetWindowPos(w, nullptr, tool.x, tool.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(w, nullptr, TRUE);
  }
  if (w) ShowWindow(w, SW_HIDE);
  // The tool file is marked modified only when the hidden flag actually changes.
  if (!HasDisplay(tool, kHidden)) MarkModified();
  SetDisplay(tool, kHidden, true);
}

void ShowTool(Tool& tool) {
  if (HasDisplay(tool, kHidden)) MarkModified();
  SetDisplay(tool, kHidden, false);
  if (HWND w = WindowOf(tool)) ShowWindow(w, SW_SHOW);
}

void HideDeskSubtree(DeskId desk, bool withSiblings) {
  DeskForEachTool(
      [](Tool& t) {
        if (!HasDisplay(t, kHidden) && !IsType(t, ToolType::Hide)) {
          HideTool(t, false);
          MarkModified();
        }
        return 1;
      },
      DeskFirstTool(desk));
  // Recursing into the first child with its siblings covers the whole subtree, while this desk's
  // own siblings are taken only when asked for.
  if (DeskId child = DeskRelative(desk, DeskRelation::FirstChild)) HideDeskSubtree(child, true);
  if (withSiblings)
    if (DeskId next = DeskRelative(desk, DeskRelation::NextSibling)) HideDeskSubtree(next, true);
}

int ShowDeskContents(DeskId desk, bool deskToolsOnly) {
  int shown = 0;
  DeskForEachTool(
      [&](Tool& t) {
        if ((!deskToolsOnly || IsType(t, ToolType::Desk)) && HasDisplay(t, kHidden)) {
          ShowTool(t);
          MarkModified();
          ++shown;
        }
        return 1;
      },
      DeskFirstTool(desk));
  // Sub-desks are visited only one level down, and there only their hidden Desk tools are shown.
  if (deskToolsOnly) return shown;
  for (DeskId child : DeskChildren(desk)) shown += ShowDeskContents(child, true);
  return shown;
}

namespace {

// The double-click: clears the screen of tools, or brings back what was
// there; the hidden flags stay as they are.
void ToggleScreen() {
  if (!DeskInUse(kTopDesk)) return;
  bool hide = !g_allHidden;
  DeskWalk(kTopDesk, [hide](Tool& t) {
    HWND w = WindowOf(t);
    if (!w) return 1;
    if (hide)
      ShowWindow(w, SW_HIDE);
    else if (!HasDisplay(t, kHidden))
      ShowWindow(w, SW_SHOW);
    return 1;
  });
  g_allHidden = hide;
}

}  // namespace

int HideDrop(Tool& self, POINT, Tool* dropped) {
  if (!dropped) {
    ToggleScreen();
    // The Hide tool itself is shown again so it can still be double-clicked.
    ShowTool(self);
    return 1;
  }
  if (!IsType(*dropped, ToolType::Desk)) {
    HideTool(*dropped, true);
    MarkModified();
    return 1;
  }
  // If the dropped desk had nothing hidden, the drop hides its subtree instead, so repeated drops
  // alternate between hiding and showing. The Desk tool itself is shown either way.
  if (ShowDeskContents(dropped->desk, false) == 0) HideDeskSubtree(dropped->desk, false);
  ShowTool(*dropped);
  return 1;
}
