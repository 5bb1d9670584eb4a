#include "shell/dirwin/dirwnd.h"

// Placeholder window procedure until directory windows are built.
LRESULT CALLBACK DIRWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, msg, wp, lp);
}

bool RegisterDirClass(HINSTANCE instance) {
  WNDCLASSA c{};
  c.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  c.lpfnWndProc = DIRWNDPROC;
  c.hInstance = instance;
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  c.lpszClassName = kDirClass;
  return RegisterClassA(&c) != 0;
}
