// QXLIB, the input watch of the screen blanker. Its entry points come with
// the blanker; until then the module only loads.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
