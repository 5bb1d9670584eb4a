#include "shell/core/toolwnd.h"

// Placeholder window procedure until tool windows paint and drag.
LRESULT CALLBACK EXECWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, msg, wp, lp);
}

bool RegisterToolClass(HINSTANCE instance) {
  WNDCLASSA c{};
  c.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_NOCLOSE | CS_BYTEALIGNCLIENT |
            CS_BYTEALIGNWINDOW;
  c.lpfnWndProc = EXECWNDPROC;
  c.cbWndExtra = sizeof(LONG_PTR);  // word 0: the tool's handle
  c.hInstance = instance;
  c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1));
  c.lpszClassName = kToolClass;
  return RegisterClassA(&c) != 0;
}
