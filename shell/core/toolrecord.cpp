/*
 * Builds a tool record from a tool line: it allocates a slot, sets the kind, adds the record to
 * the line's desk and, for a Desk tool, links its desk under the parent desk, then copies the
 * texts, run rectangle, repaired display and position. A failure at any step undoes the earlier
 * steps and returns 0, with the reason in `why`.
 */
#include "shell/core/toolrecord.h"

#include "shell/core/desk.h"

namespace {

constexpr const char* kModule = "toolrecord";

ToolHandle Fail(RecordFailure* why, RecordFailure reason) {
  if (why) *why = reason;
  return 0;
}

}  // namespace

ToolHandle MakeToolRecord(const ToolLine& l, RecordFailure* why) {
  if (why) *why = RecordFailure::None;
  ToolHandle h = Tools().Allocate();
  Tool* t = LockTool(h);
  if (!t) return Fail(why, RecordFailure::NoSlot);
  t->kind = l.kind;
  if (!DeskAddTool(l.desk, *t)) {
    Tools().Free(h);
    return Fail(why, RecordFailure::NoDesk);
  }
  if (IsType(*t, ToolType::Desk) && !DeskLinkChild(t->desk, l.parentDesk)) {
    // The record is already in its desk here, so a plain Free would leave it listed there;
    // UnmakeToolRecord takes it out first.
    UnmakeToolRecord(h);
    return Fail(why, RecordFailure::NoDesk);
  }
  SetToolText(t->program, l.program);
  SetToolText(t->directory, l.directory);
  SetToolText(t->arguments, l.arguments);
  t->runRect = ToolRect{l.left, l.top, l.right, l.bottom};
  SetToolText(t->name, l.name);
  t->display = RepairDisplay(l.display, TypeOf(*t));
  SetToolText(t->notesFile, l.notesFile);
  SetToolText(t->notesProgram, l.notesProgram);
  SetToolText(t->helpFile, l.helpFile);
  SetToolText(t->helpProgram, l.helpProgram);
  t->x = l.x;
  t->y = l.y;
  return h;
}

void UnmakeToolRecord(ToolHandle h) {
  Tool* t = LockTool(h);
  if (!t) return;
  if (IsType(*t, ToolType::Desk)) DeskUnlink(t->desk);
  if (!DeskRemoveTool(t->desk, h, true)) {
    Tools().Free(h);
    MODEL_ASSERT(false, kModule);
  }
}
