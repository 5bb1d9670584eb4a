// The Trash tool: removing tools and desks, deleting a tool's file through
// the trash directory, emptying and restoring the trash.
#pragma once
#include <windows.h>

#include "shell/core/tool.h"

// Takes the tool off the screen, out of its desk and frees it; a Desk
// tool's desk leaves the desk tree. 1 when removed; 0 when refused (the
// basic Desk tool, message 1016) or when the tool is in no desk list.
int RemoveTool(Tool& tool);

// Offers to delete the tool's file. 1 when the tool has no file (nothing
// asked); otherwise IDYES, IDNO or IDCANCEL. With trash management on the
// file is put into the trash directory before it is deleted, and its origin
// noted in the trash index.
int AskRemoveFile(Tool& tool);

// Deletes every file of the trash directory, which it leaves current; the
// trash index goes with them but for the lines of files that would not go.
void EmptyTrash();

INT_PTR CALLBACK TRASHDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
