// The Size tool: a tool takes the place and size of a window the user
// clicks. The click is caught by the tool window that holds the capture.
#include "shell/tools/sizetool.h"

#include <windows.h>

#include "common/screencover.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/resources/resource.h"
#include "shell/tools/drops.h"
#include "shell/tools/toolsizedlg.h"

namespace {

constexpr const char* kModule = "size";

// The tool the next click sizes; a stale handle names no tool.
ToolHandle g_sizing = 0;
// The cover that takes the click, wherever on the screen it falls.
HWND g_cover = nullptr;

HCURSOR Cursor(const char* name) {
  HCURSOR c = LoadCursorA(g_shell.instance, name);
  return c ? c : LoadCursorA(nullptr, IDC_ARROW);
}

bool HasWindowToSize(const Tool& t) {
  return IsType(t, ToolType::Dir) || IsType(t, ToolType::File) || IsType(t, ToolType::Tree);
}

void EndPicking() {
  ClearState(kPickingWindow);
  SetCursor(Cursor("grabcursor"));
  HWND cover = g_cover;
  g_cover = nullptr;
  CloseScreenCover(cover);
  ReleaseCapture();
}

}  // namespace

int SizeDrop(Tool& target, POINT, Tool* dropped) {
  if (!dropped) {
    OpenToolSizeDialog(WindowOf(target));
    return 1;
  }
  if (!HasWindowToSize(*dropped)) {
    ReportError(kModule, __LINE__, IDS_MSG_NO_WINDOW);
    return 1;
  }
  std::string ask = LoadTableText(IDS_ASK_PICK);
  int answer = MessageBoxA(WindowOf(*dropped), ask.c_str(), "Mavlen", MB_YESNOCANCEL);
  if (answer == IDYES) {
    // A click on another program's window would go to that program: the
    // cover takes it and hands it to the Size tool's window.
    CloseScreenCover(g_cover);
    g_cover = OpenScreenCover(WindowOf(target), Cursor("sizecursor"));
    if (!g_cover) SetCapture(WindowOf(target));
    SetCursor(Cursor("sizecursor"));
    SetState(kPickingWindow);
    g_sizing = dropped->self;
  } else if (answer == IDNO) {
    dropped->runRect = ToolRect{};
    MarkModified();
  }
  return 1;
}

void SizeToolPick(HWND toolWindow, POINT clientPoint) {
  ClientToScreen(toolWindow, &clientPoint);
  HWND picked = WindowBeneathCover(g_cover, clientPoint);
  EndPicking();
  Tool* t = LockTool(g_sizing);
  RECT r{};
  if (!picked || !t || !GetWindowRect(picked, &r)) return;
  t->runRect.left = static_cast<std::int16_t>(r.left);
  t->runRect.top = static_cast<std::int16_t>(r.top);
  t->runRect.right = static_cast<std::int16_t>(r.right);
  t->runRect.bottom = static_cast<std::int16_t>(r.bottom);
  MarkModified();
}

void SizeToolCancel() { EndPicking(); }

void SizeToolLostCover(HWND cover) {
  if (!StateIs(kPickingWindow) || !g_cover || cover != g_cover) return;
  g_cover = nullptr;
  EndPicking();
}
