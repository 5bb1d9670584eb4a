// The tool size dialog.
#pragma once
#include <windows.h>

// "ToolOpt": ends with 1 for OK, 0 for Cancel.
INT_PTR CALLBACK TOOLSIZEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// The tool size dialog, owned by the window (the Size tool's double-click,
// the general options' "Set Tool Size").
void OpenToolSizeDialog(HWND owner);

// Every tool of the desk tree laid out again under the hourglass, after a
// label font or the tool size changed.
void RelayoutAllTools();
