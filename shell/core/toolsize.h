// The size of a tool window, from its tool, the tool size settings and the
// label fonts.
#pragma once
#include "shell/core/sizerule.h"
#include "shell/core/tool.h"

// The window's current size when the label font cannot be selected.
PixelSize ToolWindowSize(const Tool& tool);
// Gives the window its computed size at the tool's place and repaints it;
// shows it unless the tool is hidden.
void RelayoutTool(Tool& tool);
