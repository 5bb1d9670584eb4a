// Tools made the way the shell's tool creation makes their records and
// desks, without windows: for the model tests and fuzz targets of the tool
// file. Header only.
#pragma once
#include "shell/core/desk.h"
#include "shell/core/tool.h"
#include "shell/core/toolline.h"

inline ToolHandle MakeRecordOfLine(const ToolLine& l) {
  ToolHandle h = Tools().Allocate();
  Tool* t = LockTool(h);
  if (!t) return 0;
  t->kind = l.kind;
  bool desk = IsType(*t, ToolType::Desk);
  if (!DeskAddTool(l.desk, *t)) {
    Tools().Free(h);
    return 0;
  }
  if (desk && !DeskLinkChild(t->desk, l.parentDesk)) {
    DeskRemoveTool(t->desk, h, true);
    return 0;
  }
  t->program = l.program;
  t->directory = l.directory;
  t->arguments = l.arguments;
  t->runRect = ToolRect{l.left, l.top, l.right, l.bottom};
  t->name = l.name;
  t->display = RepairDisplay(l.display, TypeOf(*t));
  t->notesFile = l.notesFile;
  t->notesProgram = l.notesProgram;
  t->helpFile = l.helpFile;
  t->helpProgram = l.helpProgram;
  t->x = l.x;
  t->y = l.y;
  return h;
}
