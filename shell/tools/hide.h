// The Hide tool, and the showing and hiding of tools and desk contents that
// the Desk tool's double-click shares.
#pragma once
#include "shell/core/desk.h"
#include "shell/core/tool.h"

// True while a double-click on a Hide tool has cleared the screen.
bool AllHidden();
// putBack: first move the window back to the tool's place.
void HideTool(Tool& tool, bool putBack);
void ShowTool(Tool& tool);
// Hides every tool of the desk and of all desks below it, Hide tools
// excepted; withSiblings also takes the desk's later siblings.
void HideDeskSubtree(DeskId desk, bool withSiblings);
// Shows the desk's hidden tools (only its Desk tools when deskToolsOnly)
// and the hidden Desk tools of its direct sub-desks; the number shown.
int ShowDeskContents(DeskId desk, bool deskToolsOnly);
