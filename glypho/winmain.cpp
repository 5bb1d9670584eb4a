// GLYPHO's entry point; everything else lives in the glypho library, which
// the Windows tests link too.
#include <windows.h>

#include "glypho/glypho.h"

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR, int show) {
  return glypho::GlyphoMain(inst, prev, show);
}
