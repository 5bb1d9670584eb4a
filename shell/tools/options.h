// The Options tool: a tool dropped on it opens that tool's options
// ("fileopt"); a double-click opens the general options ("mavlenopt",
// mavlenopt.h), from which the label fonts ("fontdlg", fontdlg.h) and the
// size of all tools ("ToolOpt", toolsizedlg.h) are set. Every dialog of
// these is modal.
#pragma once
#include <windows.h>

// "fileopt": the options of the tool whose window owns the dialog. The
// dialog keeps no tool of its own; each handler finds the tool through the
// owner window and does nothing once that window has no tool.
INT_PTR CALLBACK OPTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// Opens "fileopt" for the tool of `toolWindow`, owned by that window.
void OpenToolOptions(HWND toolWindow);
