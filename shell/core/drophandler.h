// The shell's two verbs end in a DropHandler: a drop of one tool on
// another, and a double-click (no dropped tool). One routine per ToolType.
#pragma once
#include <windows.h>

#include "shell/core/tool.h"

// target: the tool dropped on or run. point: the screen point of a drop, the
// client point of a double-click, (0, 0) when the shell runs the tool itself.
// dropped: the dropped tool, or null to run the target.
// Result 0 only when the dropped tool no longer exists: the caller must not
// touch it again. Any other result is normal completion.
using DropHandler = int (*)(Tool& target, POINT point, Tool* dropped);

// The Run command's own handler (the File tool is the core's).
int FileDrop(Tool& target, POINT point, Tool* dropped);

// The table RunTool dispatches through, one entry per ToolType. The tools
// sit above the tool windows, so the shell's start-up fills it in
// (a type left empty does nothing); the Windows tests also write it to
// watch a handler being called.
DropHandler* DropHandlerTable();
