// The desk table: every desk's tool list and its place in the desk tree.
// Model file. Desk ids run from 1 (the top desk); 0 is "no desk".
//
// A desk's tool list is linked through the tools' `nextInDesk`; the desk's
// own Desk tool stays behind every tool added later. Sub-desks are a doubly
// linked child list with the newest child in front.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/core/tool.h"

using DeskId = std::uint16_t;
constexpr DeskId kTopDesk = 1;

struct DeskEntry {
  ToolHandle firstTool = 0;
  DeskId parent = 0;  // 0: the slot is free; the top desk is its own parent
  DeskId firstChild = 0;
  DeskId prevSibling = 0;
  DeskId nextSibling = 0;
};

struct DeskTable {
  std::vector<DeskEntry> entries;  // capacity + 1 slots; slot 0 unused
  std::uint16_t freeCount = 0;     // slots 1..capacity with parent 0
  std::uint16_t capacity = 0;
};

// The shell's one table.
DeskTable& Desks();
// Back to the empty table (no slots), as at start-up.
void ResetDesks();

enum class DeskRelation { Self, Parent, FirstChild, PrevSibling, NextSibling };

// A routine given each tool of a walk; nonzero goes on.
using ToolVisitor = std::function<int(Tool&)>;

// A related desk's id, or 0 on error (an assertion for a bad id).
DeskId DeskRelative(DeskId id, DeskRelation relation);
ToolHandle DeskFirstTool(DeskId id);
void DeskSetFirstTool(DeskId id, ToolHandle first);
// 1 when the whole list was visited, 0 when the routine stopped it. The next
// handle is read before the routine runs, so it may remove its tool.
int DeskForEachTool(const ToolVisitor& routine, ToolHandle first);
// The desk's own tools in list order, then each sub-desk depth-first. The
// routine may remove a whole sub-desk.
int DeskWalk(DeskId id, const ToolVisitor& routine);
// 0: the lowest free slot (growing by 4 when none is free); an id: that id,
// growing the table up to it. 0 on failure.
DeskId DeskAllocate(DeskId id);
int DeskAddTool(DeskId id, Tool& tool);
int DeskRemoveTool(DeskId id, ToolHandle tool, bool free);
// 1 when linked; 0 with message 1018 (bad ids, parent not in use).
int DeskLinkChild(DeskId id, DeskId parent);
void DeskUnlink(DeskId id);
int DeskMoveTool(Tool& deskTool, Tool& tool);
// 1 when desk a is desk b or lies below it.
int DeskIsWithin(DeskId a, DeskId b);

// Conveniences over the table for the callers that walk it.
bool DeskInUse(DeskId id);
std::vector<DeskId> DeskChildren(DeskId id);
std::vector<ToolHandle> DeskToolList(DeskId id);
