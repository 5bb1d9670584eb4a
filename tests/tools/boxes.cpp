/*
 * Finds a process's visible standard dialog windows (class "#32770"), reads their caption, static
 * texts and button labels, and presses a button by posting the click that a user's press produces.
 * FindBoxOfProcess walks the top-level windows with EnumWindows. It passes a FindData holding the
 * process id, the windows to skip and the result. WaitForBox repeats that search every 20 ms until
 * a box appears or time runs out. ReadBox and PressButton walk only the box's direct children and
 * compare labels with every "&" removed, so "OK" matches "&OK".
 */
#include "tests/tools/boxes.h"

#include <algorithm>

namespace {
std::string TextOf(HWND w) {
  char buffer[1024];
  // WM_GETTEXT through SendMessageTimeout: the box's thread may be busy.
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutA(w, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, 2000, &n))
    return {};
  // n is what WM_GETTEXT returned, the count of characters copied, so the text ends there; a box
  // that times out or hangs gives an empty string.
  return std::string(buffer, n);
}

std::string ClassOf(HWND w) {
  char buffer[64] = {};
  GetClassNameA(w, buffer, sizeof buffer);
  return buffer;
}

std::string NoAmpersand(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

struct FindData {
  DWORD pid;
  const std::vector<HWND>* skip;
  HWND found;
};

BOOL CALLBACK FindProc(HWND w, LPARAM lp) {
  auto* d = reinterpret_cast<FindData*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != d->pid || !IsWindowVisible(w) || ClassOf(w) != "#32770") return TRUE;
  if (std::find(d->skip->begin(), d->skip->end(), w) != d->skip->end()) return TRUE;
  d->found = w;
  // Returning FALSE stops the enumeration, so the first match in EnumWindows order wins.
  return FALSE;
}
}  // namespace

HWND FindBoxOfProcess(DWORD pid, const std::vector<HWND>& skip) {
  FindData d{pid, &skip, nullptr};
  EnumWindows(FindProc, reinterpret_cast<LPARAM>(&d));
  return d.found;
}

BoxSeen ReadBox(HWND box) {
  BoxSeen seen;
  seen.window = box;
  seen.caption = TextOf(box);
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    std::string cls = ClassOf(c);
    if (cls == "Button") {
      seen.buttons.push_back(NoAmpersand(TextOf(c)));
    } else if (cls == "Static") {
      std::string t = TextOf(c);
      if (t.empty()) continue;
      if (GetDlgCtrlID(c) == 0xFFFF && seen.text.empty()) {
        seen.text = t;  // a message box's own text
      } else {
        if (!seen.text.empty()) seen.text += "\n";
        seen.text += t;
      }
    }
  }
  return seen;
}

bool PressButton(HWND box, const std::string& label) {
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (ClassOf(c) == "Button" && NoAmpersand(TextOf(c)) == label) {
      // Posted, not sent, so this returns at once even when handling the press keeps the box's
      // thread busy.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), BN_CLICKED),
                   reinterpret_cast<LPARAM>(c));
      return true;
    }
  }
  return false;
}

HWND WaitForBox(DWORD pid, DWORD ms, const std::vector<HWND>& skip) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND b = FindBoxOfProcess(pid, skip)) return b;
    // The unsigned difference of two GetTickCount values stays right across the counter's wrap.
    if (GetTickCount() - start > ms) return nullptr;
    Sleep(20);
  }
}
