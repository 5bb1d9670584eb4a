// From a window to its tool and back: the lookups that every part of the
// shell makes on tool windows.
#pragma once
#include <windows.h>

#include "shell/core/tool.h"

constexpr const char* kToolClass = "MavlenToolClass";

// Whether the window is of the tool class.
bool IsToolWindow(HWND window);
// A tool window and its tool, through window word 0.
HWND WindowOf(const Tool& tool);
Tool* ToolOfWindow(HWND window);
// The tool whose window is the window under a screen point, or 0.
ToolHandle FindToolAt(POINT screenPoint);
