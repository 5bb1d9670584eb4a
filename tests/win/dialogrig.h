// Working a dialog's controls from the answering thread (BoxWork) as the
// user's keyboard and mouse would, and reading what they show.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/tools/boxes.h"

// Selects the field's text and types `text` over it, one key at a time; an
// empty text only deletes. The field's limit holds as it does for typing.
inline void TypeInto(HWND box, int id, const std::string& text) {
  HWND edit = GetDlgItem(box, id);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, '\b', 0);
  for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// A click on a button or box; returns when the dialog has handled it, so
// it must not open another modal dialog (press those with PressButton).
inline void Click(HWND box, int id) { SendMessageA(GetDlgItem(box, id), BM_CLICK, 0, 0); }

// What a horizontal scroll bar of the dialog tells the dialog when it is
// clicked or its thumb dragged.
inline void Scroll(HWND box, int id, int code, int thumb = 0) {
  SendMessageA(box, WM_HSCROLL, MAKEWPARAM(code, thumb),
               reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

inline std::string ItemText(HWND box, int id) {
  char buffer[256] = {};
  SendMessageA(GetDlgItem(box, id), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}
inline int CheckState(HWND box, int id) {
  return static_cast<int>(SendMessageA(GetDlgItem(box, id), BM_GETCHECK, 0, 0));
}
inline bool Enabled(HWND box, int id) { return IsWindowEnabled(GetDlgItem(box, id)) != FALSE; }
inline bool Shown(HWND box, int id) { return IsWindowVisible(GetDlgItem(box, id)) != FALSE; }
inline int ScrollPosition(HWND box, int id) { return GetScrollPos(GetDlgItem(box, id), SB_CTL); }

// Presses a button that opens another dialog, works that one and waits
// until it is gone; false when it never came.
template <class Work>
bool WorkNestedBox(HWND box, const std::string& button, Work work) {
  if (!PressButton(box, button)) return false;
  HWND nested = WaitForBox(GetCurrentProcessId(), 10000, {box});
  if (!nested) return false;
  Sleep(50);
  work(nested);
  for (int i = 0; i < 500 && IsWindow(nested); ++i) Sleep(10);
  return !IsWindow(nested);
}

// The pixels of a window's client area as it shows them now.
inline std::vector<COLORREF> ClientPixels(HWND w, const RECT& area) {
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(w);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(w, dc);
  return pixels;
}
