// The Size tool: picking the window whose rectangle a tool's program will
// run in.
#pragma once
#include <windows.h>

// A press in a tool window while the Size tool picks a window, and its
// cancelling by the right button.
void SizeToolPick(HWND toolWindow, POINT clientPoint);
void SizeToolCancel();
// The cover went by itself (the user switched away or pressed Escape, or
// another window took the mouse): the pick is cancelled.
void SizeToolLostCover(HWND cover);
