#include "shell/tree/treewnd.h"

// Placeholder window procedure until tree windows are built; no tree window
// can be open, so there is nothing to close.
LRESULT CALLBACK TREEWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, msg, wp, lp);
}

bool RegisterTreeClass(HINSTANCE instance) {
  WNDCLASSA c{};
  c.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  c.lpfnWndProc = TREEWNDPROC;
  c.hInstance = instance;
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  c.lpszClassName = kTreeClass;
  return RegisterClassA(&c) != 0;
}

void CloseAllTreeWindows() {}
