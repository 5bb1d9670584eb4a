#include "shell/core/toolsize.h"

#include <windows.h>

#include "common/winraii.h"
#include "shell/core/errors.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolfind.h"
#include "shell/core/toolwnd.h"

namespace {

PixelSize CurrentSize(HWND w) {
  RECT r{};
  if (w) GetWindowRect(w, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The width of the label in its font on the tool window's display context;
// false when the font cannot be selected there.
bool MeasureLabel(HWND w, const TextFont& font, const std::wstring& text, int& width) {
  WindowDC dc(w);
  Selected chosen(dc.get(), font.font);
  if (!chosen.ok()) return false;
  SIZE s{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &s);
  width = s.cx;
  return true;
}

}  // namespace

PixelSize ToolWindowSize(const Tool& tool) {
  bool dir = ShowsDirectory(tool);
  const TextFont& font = dir ? g_shell.dirFont : g_shell.nameFont;
  ToolSizeInput in;
  in.imageOnly = IsImageOnly(tool);
  in.noIcon = HasDisplay(tool, kNoIcon);
  in.fontHeight = font.height;
  in.toolSize = g_shell.toolSize;
  in.extraSize = g_shell.toolExtraSize;
  HWND w = WindowOf(tool);
  if (!MeasureLabel(w, font, LabelText(tool), in.labelWidth)) {
    if (!StateIs(kLowMemoryReported)) {
      SetState(kLowMemoryReported);
      ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
    }
    return CurrentSize(w);
  }
  return ToolSizeRule(in);
}

void RelayoutTool(Tool& tool) {
  HWND w = WindowOf(tool);
  if (!w) return;
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  SetWindowPos(w, nullptr, tool.x, tool.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  PixelSize s = ToolWindowSize(tool);
  SetWindowPos(w, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(w, nullptr, TRUE);
  if (!HasDisplay(tool, kHidden)) ShowWindow(w, SW_SHOW);
}
