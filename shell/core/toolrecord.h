// The record half of making a tool, shared by the shell (which then gives
// the record its picture and window) and by everything that needs tools
// without windows: the record allocated, put into its desk (a Desk tool
// also linked under its parent desk) and filled from a tool line.
#pragma once
#include "shell/core/tool.h"
#include "shell/core/toolline.h"

enum class RecordFailure { None, NoSlot, NoDesk };

// The new tool's handle; 0 when it could not be made, with nothing of it
// left behind and the reason in `why` (NoSlot: no record left; NoDesk: its
// desk or its place under the parent desk could not be had, told by the
// desk table).
ToolHandle MakeToolRecord(const ToolLine& line, RecordFailure* why = nullptr);

// Takes a record made by MakeToolRecord out again (its window could not be
// made): a Desk tool's desk is unlinked and freed with it.
void UnmakeToolRecord(ToolHandle h);
