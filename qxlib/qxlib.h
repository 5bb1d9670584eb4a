// QXLIB: the system-wide keyboard and mouse watch the screen blanker relies
// on. The shell imports these by ordinal (2-5) from the module QXLIB.EXE.
#pragma once
#include <windows.h>

// Message posted once to the watching window after WakeOnInput, at the next
// key or mouse action anywhere (WM_USER + 1).
constexpr UINT kQxWakeMessage = WM_USER + 1;

extern "C" {
// From now on input anywhere is noticed on behalf of `window`; nonzero on
// success. Watching again only changes the window.
WORD WINAPI WatchInput(HWND window);
// Ends the watch; harmless when none is active.
void WINAPI UnwatchInput();
// Nonzero when a key or mouse action happened since the previous call (the
// first call: since WatchInput), the one that woke the window included.
WORD WINAPI InputSinceLastCheck();
// At the next key or mouse action, post kQxWakeMessage once to the window.
void WINAPI WakeOnInput();
}
