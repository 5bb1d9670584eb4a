// Automatic placement of tools on the screen.
#pragma once
#include "shell/core/tool.h"

// Sets the tool's x and y to the first free grid cell from the top-right
// corner (it does not move the window). Always 1.
int AutoPlace(Tool& tool);
// Places every tool anew, in desk order (main-window command 911).
void ArrangeTools();
