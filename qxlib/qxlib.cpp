// QXLIB, the input watch of the screen blanker. A thread of its own holds
// low-level keyboard and mouse hooks, which see input meant for every
// program; the shell's thread only reads two flags and receives one posted
// message, so nothing of the shell is touched from here.
#include "qxlib/qxlib.h"

#include <atomic>

namespace {
HINSTANCE g_module = nullptr;

// Owned by the thread that calls the entry points (the shell's).
HANDLE g_thread = nullptr;
DWORD g_threadId = 0;

// Shared with the watch thread.
std::atomic<HWND> g_window{nullptr};
std::atomic<bool> g_inputSeen{false};
std::atomic<bool> g_wakeArmed{false};

// The watch thread's own.
POINT g_lastPoint{};

struct StartReport {
  HANDLE ready = nullptr;
  bool hooked = false;
};

void NoteInput() {
  g_inputSeen = true;
  if (g_wakeArmed.exchange(false)) PostMessageA(g_window.load(), kQxWakeMessage, 0, 0);
}

LRESULT CALLBACK KeyboardWatch(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) NoteInput();
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK MouseWatch(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const auto* m = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
    // A window appearing under a resting cursor makes the platform repeat
    // the cursor's place; only a move to a new place is the user's doing.
    bool moved = wp != WM_MOUSEMOVE || m->pt.x != g_lastPoint.x || m->pt.y != g_lastPoint.y;
    g_lastPoint = m->pt;
    if (moved) NoteInput();
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

DWORD WINAPI WatchThread(LPVOID param) {
  auto* report = static_cast<StartReport*>(param);
  MSG m;
  // The queue must exist before UnwatchInput can post its WM_QUIT.
  PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
  GetCursorPos(&g_lastPoint);
  HHOOK keyboard = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardWatch, g_module, 0);
  HHOOK mouse = SetWindowsHookExA(WH_MOUSE_LL, MouseWatch, g_module, 0);
  const bool hooked = keyboard && mouse;
  report->hooked = hooked;
  SetEvent(report->ready);  // `report` belongs to the caller from here on
  // Low-level hooks are called while this thread waits for messages.
  if (hooked)
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  if (keyboard) UnhookWindowsHookEx(keyboard);
  if (mouse) UnhookWindowsHookEx(mouse);
  return 0;
}
}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" WORD WINAPI WatchInput(HWND window) {
  if (!window || !IsWindow(window)) return 0;
  g_window = window;
  g_inputSeen = false;
  if (g_thread) return 1;
  StartReport report;
  report.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!report.ready) return 0;
  HANDLE thread = CreateThread(nullptr, 0, WatchThread, &report, 0, &g_threadId);
  if (thread) WaitForSingleObject(report.ready, INFINITE);
  CloseHandle(report.ready);
  if (!thread) return 0;
  if (!report.hooked) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return 0;
  }
  g_thread = thread;
  return 1;
}

extern "C" void WINAPI UnwatchInput() {
  g_wakeArmed = false;
  if (!g_thread) return;
  PostThreadMessageA(g_threadId, WM_QUIT, 0, 0);
  WaitForSingleObject(g_thread, INFINITE);
  CloseHandle(g_thread);
  g_thread = nullptr;
  g_threadId = 0;
  g_window = nullptr;
}

extern "C" WORD WINAPI InputSinceLastCheck() { return g_inputSeen.exchange(false) ? 1 : 0; }

extern "C" void WINAPI WakeOnInput() { g_wakeArmed = true; }
