/*
 * Looks up tools from their windows: ToolOfWindow and FindToolAt read the tool handle from window
 * word 0, but only after the window passes the tool-class check.
 */
#include "shell/core/toolfind.h"

#include "common/winutil.h"

// Told apart by the whole class name.
bool IsToolWindow(HWND w) { return HasClass(w, kToolClass); }

HWND WindowOf(const Tool& tool) { return static_cast<HWND>(tool.window); }

Tool* ToolOfWindow(HWND window) {
  if (!window || !IsWindow(window) || !IsToolWindow(window)) return nullptr;
  return LockTool(static_cast<ToolHandle>(GetWindowLongPtrA(window, 0)));
}

ToolHandle FindToolAt(POINT screenPoint) {
  HWND w = WindowFromPoint(screenPoint);
  // Any window not of the tool class, including a child under the point, gives 0.
  if (!w || !IsToolWindow(w) || !IsWindow(w)) return 0;
  return static_cast<ToolHandle>(GetWindowLongPtrA(w, 0));
}
