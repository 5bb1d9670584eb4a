// Tool information and the memory status box.
#pragma once
#include <windows.h>

#include <string>

#include "shell/core/tool.h"

// The "Mavlen - Tool Info" box of a tool (a right double-click on it).
void ShowToolInfo(Tool& tool);

// The "Memory Status" box, owned by the window (null: the main window).
void ShowMemoryStatus(HWND owner = nullptr);
// Its text.
std::string MemoryStatusText();
