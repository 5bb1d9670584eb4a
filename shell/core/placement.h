// Automatic placement of tools on the screen.
#pragma once
#include <windows.h>

#include "shell/core/tool.h"

// Sets the tool's x and y to the first free grid cell from the top-right
// corner (it does not move the window). Always 1.
int AutoPlace(Tool& tool);
// Places every tool anew, in desk order (main-window command 911).
void ArrangeTools();
// A tool that keeps too little of itself on the screen to be seen and
// grabbed (dragged almost off it, or saved on a larger screen) is moved to
// lie wholly on the screen, its window with it. True when it moved.
bool KeepToolOnScreen(Tool& tool);
// The same for every tool: at start-up and when the screen changes.
void KeepAllToolsOnScreen();
// Where a window of its size put at (x, y) goes by the same rule.
POINT PlaceOnScreen(HWND window, int x, int y);
// Moves every tool of a Desk tool's own desk list by the Desk tool's move.
void MoveDeskMembers(Tool& deskTool, int newX, int newY);
