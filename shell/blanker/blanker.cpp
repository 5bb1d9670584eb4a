#include "shell/blanker/blanker.h"

// Placeholders until the blanker is built: it never blanks, so there is
// nothing to arm, stop or wake.
LRESULT CALLBACK BLANKERWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, msg, wp, lp);
}

bool RegisterBlankerClass(HINSTANCE instance) {
  WNDCLASSA c{};
  c.style = CS_VREDRAW | CS_HREDRAW;
  c.lpfnWndProc = BLANKERWNDPROC;
  c.hInstance = instance;
  c.lpszClassName = kBlankerClass;
  return RegisterClassA(&c) != 0;
}

void CreateBlanker() {}
void DisarmBlanker() {}
void BlankerTick() {}
void StopBlanking() {}
bool IsBlanking() { return false; }
void BlankNow() {}
