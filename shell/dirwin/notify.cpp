#include "shell/dirwin/notify.h"

#include "common/winutil.h"
#include "shell/core/launch.h"
#include "shell/dirwin/dirwnd.h"

namespace {

struct DirChange {
  std::string oldPath;
  bool hasNew = false;
  std::string newPath;
};

}  // namespace

// Exported enumeration callbacks: each picks out the windows of one class.
BOOL CALLBACK CHANGEDIRWND(HWND w, LPARAM param) {
  if (!HasClass(w, kDirClass)) return TRUE;
  const auto* change = reinterpret_cast<const DirChange*>(param);
  if (lstrcmpA(DirWindowPath(w).c_str(), change->oldPath.c_str()) != 0) return TRUE;
  if (!change->hasNew) {
    DirWindow* dw = DirWindowOf(w);
    if (!dw) return FALSE;
    // A tree's companion follows its tree instead of closing.
    if (!(dw->view.options & kTreeCompanion)) PostMessageA(w, WM_CLOSE, 0, 0);
    return TRUE;
  }
  SetDirWindowPath(w, change->newPath);
  return TRUE;
}

BOOL CALLBACK CLOSEDIRWINDOW(HWND w, LPARAM) {
  if (HasClass(w, kDirClass)) SendMessageA(w, WM_CLOSE, 0, 0);
  return TRUE;
}

void NotifyDirChanged(const std::string& oldPath, const std::string* newPath) {
  // Copies: a window told of the change may be the one whose title the
  // caller's text is.
  DirChange change{oldPath, newPath != nullptr, newPath ? *newPath : std::string()};
  KeepCurrentDir keep;  // each window told enters its directory to read it
  EnumWindows(CHANGEDIRWND, reinterpret_cast<LPARAM>(&change));
}

void NotifyDirContentsChanged(const std::string& directory) {
  // Spelt as a directory window spells its directory.
  char full[MAX_PATH] = {};
  DWORD n = GetFullPathNameA(directory.c_str(), sizeof full, full, nullptr);
  if (n == 0 || n >= sizeof full) return;
  std::string path = DosSpelling(full);
  NotifyDirChanged(path, &path);
}

void CloseAllDirWindows() { EnumWindows(CLOSEDIRWINDOW, 1); }
