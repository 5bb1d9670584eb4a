// The tools' DropHandlers (see shell/core/drophandler.h), which the shell's
// start-up puts in the table that tool windows dispatch through.
#pragma once
#include "shell/core/drophandler.h"

// Each lives with its tool's module.
int DeskDrop(Tool& target, POINT point, Tool* dropped);
int TrashDrop(Tool& target, POINT point, Tool* dropped);
int HelpDrop(Tool& target, POINT point, Tool* dropped);
int NotesDrop(Tool& target, POINT point, Tool* dropped);
int DirDrop(Tool& target, POINT point, Tool* dropped);
int CopyDrop(Tool& target, POINT point, Tool* dropped);
int HideDrop(Tool& target, POINT point, Tool* dropped);
int OptDrop(Tool& target, POINT point, Tool* dropped);
int SizeDrop(Tool& target, POINT point, Tool* dropped);
int TreeDrop(Tool& target, POINT point, Tool* dropped);
