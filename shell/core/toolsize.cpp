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

// One memory context on the screen's device for every label: a tool is
// measured before its window exists, so that it is made at its size, and
// a window's own context would cost a round trip to the display for each.
HDC MeasuringDC() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

// The width of the label in its font on the screen; false when the font
// cannot be selected there.
bool MeasureLabel(const TextFont& font, const std::wstring& text, int& width) {
  HDC dc = MeasuringDC();
  Selected chosen(dc, font.font);
  if (!chosen.ok()) return false;
  SIZE s{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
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
  if (!MeasureLabel(font, LabelText(tool), in.labelWidth)) {
    if (!StateIs(kLowMemoryReported)) {
      SetState(kLowMemoryReported);
      ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
    }
    return CurrentSize(WindowOf(tool));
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
