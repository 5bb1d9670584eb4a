#include "shell/core/toolfind.h"

#include <cstring>

// Told apart by the class name, read no longer than the tool class's own.
bool IsToolWindow(HWND w) {
  char name[16] = {};  // "MavlenToolClass" and its terminator
  GetClassNameA(w, name, sizeof name);
  return std::strcmp(name, kToolClass) == 0;
}

HWND WindowOf(const Tool& tool) { return static_cast<HWND>(tool.window); }

Tool* ToolOfWindow(HWND window) {
  if (!window || !IsWindow(window) || !IsToolWindow(window)) return nullptr;
  return LockTool(static_cast<ToolHandle>(GetWindowLongPtrA(window, 0)));
}

ToolHandle FindToolAt(POINT screenPoint) {
  HWND w = WindowFromPoint(screenPoint);
  if (!w || !IsToolWindow(w) || !IsWindow(w)) return 0;
  return static_cast<ToolHandle>(GetWindowLongPtrA(w, 0));
}
