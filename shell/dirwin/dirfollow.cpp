// A directory window's half of following changes: notices from the
// watcher threads (watch.h) are paced (watchpace.h) into re-reads that keep
// the user's place (RereadDirWindow).
#include <windows.h>

#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/watch.h"

namespace {

void Arm(HWND w, std::int64_t ms) {
  SetTimer(w, kDirWatchTimer, static_cast<UINT>(ms), nullptr);
}

void OnWatched(DirWindow& dw, WPARAM cookie, LPARAM seenAt) {
  // A notice of a watch the window has left, or of a change that the list
  // read since then already holds (the shell's own commands read it).
  if (static_cast<unsigned>(cookie) != dw.watchCookie) return;
  if (static_cast<LONG>(static_cast<DWORD>(seenAt) - dw.readAt) < 0) return;
  Arm(dw.window, PaceChange(dw.watchPace, GetTickCount64()));
}

void OnWatchTimer(DirWindow& dw) {
  HWND w = dw.window;
  std::int64_t next = PaceTimer(dw.watchPace, GetTickCount64());
  if (next != 0) {
    if (next < 0)
      KillTimer(w, kDirWatchTimer);
    else
      Arm(w, next);
    return;
  }
  KillTimer(w, kDirWatchTimer);
  RereadDirWindow(w);
}

}  // namespace

bool DirFollowMessage(DirWindow& dw, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_DIRWATCHED: OnWatched(dw, wp, lp); break;
    case WM_TIMER:
      if (wp != kDirWatchTimer) return false;
      OnWatchTimer(dw);
      break;
    case WM_DIRREREADS: result = dw.reReads; return true;
    default: return false;
  }
  result = 0;
  return true;
}
