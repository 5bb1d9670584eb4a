// Routines that modules not built yet will provide. Until then the callers
// keep their call sites and get the plain behaviour below (see pending.cpp).
// Each module that takes one over moves its declaration into its own header
// and deletes it here.
#pragma once
#include <windows.h>

#include <string>

#include "shell/core/tool.h"

// The Size tool's window picking: a press in a tool window while
// `pickingWindow` is set, and its cancelling by the right button
// (shell/tools/sizetool.cpp).
void SizeToolPick(HWND toolWindow, POINT clientPoint);
void SizeToolCancel();

// The tool information box (right double-click on a tool;
// shell/tools/toolinfo.cpp).
void ShowToolInfo(Tool& tool);
