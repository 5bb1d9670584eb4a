// The screen cover: a window of the program's own over the whole screen that
// shows the screen as it was when the cover opened. A press over another
// program's window goes to that program, whoever holds the mouse capture;
// with the cover up, every press lands on the cover and on nothing else, so
// that the user can point at any place or window of the screen. GLYPHO's
// captures and the shell's Size tool use it. Window file.
//
// While the cover is up, its mouse messages (WM_LBUTTONDOWN, WM_LBUTTONUP,
// WM_MOUSEMOVE, WM_RBUTTONDOWN) are sent on to its owner as the owner's own,
// with the point in the owner's client coordinates, so the owner handles
// them as if it held the capture. When the cover goes without its owner
// closing it (another window took the mouse capture, the user switched to
// another program, or pressed Escape), the owner gets WM_CAPTURECHANGED with
// the cover as lParam, and the cover is gone by then.
#pragma once
#include <windows.h>

// Takes a picture of the screen and puts the cover over it, with the given
// cursor. Null when the cover cannot be made.
HWND OpenScreenCover(HWND owner, HCURSOR cursor);
// Takes the cover away without telling its owner. Null is ignored.
void CloseScreenCover(HWND cover);
// Whether the window is a screen cover.
bool IsScreenCover(HWND window);
// The screen as it was when the cover opened, and the screen point of its
// top-left pixel; null when the window is no cover.
HBITMAP ScreenCoverPicture(HWND cover, POINT* origin);
// Takes the cover off the screen for good, without telling its owner, and
// gives the innermost window at the screen point beneath it, as
// WindowFromPoint would have without the cover. The cover and its picture
// stay until CloseScreenCover.
HWND WindowBeneathCover(HWND cover, POINT screenPoint);
