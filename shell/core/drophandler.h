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

// One per ToolType, in ToolType order. Each lives with its tool's module.
int DeskDrop(Tool& target, POINT point, Tool* dropped);
int TrashDrop(Tool& target, POINT point, Tool* dropped);
int HelpDrop(Tool& target, POINT point, Tool* dropped);
int NotesDrop(Tool& target, POINT point, Tool* dropped);
int DirDrop(Tool& target, POINT point, Tool* dropped);
int CopyDrop(Tool& target, POINT point, Tool* dropped);
int HideDrop(Tool& target, POINT point, Tool* dropped);
int OptDrop(Tool& target, POINT point, Tool* dropped);
int FileDrop(Tool& target, POINT point, Tool* dropped);
int SizeDrop(Tool& target, POINT point, Tool* dropped);
int TreeDrop(Tool& target, POINT point, Tool* dropped);

// The table RunTool dispatches through. Writable so that the Windows tests
// can watch a handler being called; the shell never changes it.
DropHandler* DropHandlerTable();
