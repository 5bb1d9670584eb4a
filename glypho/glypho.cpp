// GLYPHO, the tool image utility. Its window comes with its own work; until
// then it starts and ends at once.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
