// The walk of a desk dropped on the Trash: which tools go, in which order,
// and where a Cancel stops it. Model file: each tool is handed to the
// caller's `take`, which asks about the tool's file and removes the tool.
#pragma once
#include <functional>

#include "shell/core/desk.h"
#include "shell/core/tool.h"

// Takes one tool; false when the user cancelled, which ends the walk.
using TakeTool = std::function<bool(ToolHandle)>;

// Removes the desk `desk` and everything in it: its sub-desks first (each
// with its tools in list order, then its own sub-desks, then its Desk
// tool), then its own tools, its Desk tool last. A desk's Desk tool is kept
// back until its sub-desks are gone, so that a Cancel never leaves a
// sub-desk in a desk that no longer exists. The running Trash `trash` is
// never taken: met inside, it moves to `safeDesk`, the desk the removal
// started from.
void RemoveDeskTree(DeskId desk, ToolHandle trash, DeskId safeDesk, const TakeTool& take);
