/*
 * Keeps the desk tree as a table of slots indexed by DeskId, with slot 0 unused. Each slot holds
 * parent, first-child and sibling links, plus the head of a tool list threaded through
 * Tool::nextInDesk. A slot is free while its parent is 0, and the top desk is its own parent.
 * DeskLinkChild takes a slot out of freeCount, and DeskUnlink gives it back. Allocation grows the
 * table, four slots at a time when no desk is named, up to 0xFFFF slots. Walks lock each tool by
 * its handle and read the next link before calling the visitor.
 */
#include "shell/core/desk.h"

#include "shell/core/errtext.h"

namespace {

constexpr const char* kModule = "desk";

DeskTable g_desks;

// Id 0 means none. The table holds capacity + 1 entries, so an id equal to the capacity is valid.
bool ValidId(DeskId id) { return id != 0 && id <= g_desks.capacity; }

DeskEntry& Slot(DeskId id) { return g_desks.entries[id]; }

// Adds `count` free slots; 1004 when the table cannot grow that far.
bool Grow(unsigned count) {
  unsigned capacity = g_desks.capacity + count;
  if (capacity > 0xFFFF) {
    ModelReport(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return false;
  }
  // New slots come value-initialised: free, in no tree.
  g_desks.entries.resize(capacity + 1);
  g_desks.freeCount = static_cast<std::uint16_t>(g_desks.freeCount + count);
  g_desks.capacity = static_cast<std::uint16_t>(capacity);
  return true;
}

}  // namespace

DeskTable& Desks() { return g_desks; }

void ResetDesks() {
  // The slots go but their room stays: the table grows again at each load.
  g_desks.entries.clear();
  g_desks.freeCount = 0;
  g_desks.capacity = 0;
}

DeskId DeskRelative(DeskId id, DeskRelation relation) {
  if (!MODEL_ASSERT(ValidId(id), kModule)) return 0;
  if (relation == DeskRelation::Self) return id;
  const DeskEntry& e = Slot(id);
  DeskId value = 0;
  switch (relation) {
    case DeskRelation::Parent: value = e.parent; break;
    case DeskRelation::FirstChild: value = e.firstChild; break;
    case DeskRelation::PrevSibling: value = e.prevSibling; break;
    case DeskRelation::NextSibling: value = e.nextSibling; break;
    case DeskRelation::Self: break;
  }
  // Only the top desk may name itself, and only as its own parent.
  if (value == id && !(id == kTopDesk && relation == DeskRelation::Parent)) {
    MODEL_ASSERT(false, kModule);
    return 0;
  }
  if (!MODEL_ASSERT(value <= g_desks.capacity, kModule)) return 0;
  return value;
}

ToolHandle DeskFirstTool(DeskId id) { return ValidId(id) ? Slot(id).firstTool : 0; }

void DeskSetFirstTool(DeskId id, ToolHandle first) {
  if (ValidId(id)) Slot(id).firstTool = first;
}

int DeskForEachTool(const ToolVisitor& routine, ToolHandle first) {
  for (ToolHandle h = first; h != 0;) {
    Tool* t = LockTool(h);
    // A tool that cannot be locked ends the walk as if it had finished (1).
    if (!t) return 1;
    // The next link is read first, so the visitor may unlink or free the tool it was given.
    ToolHandle next = t->nextInDesk;
    if (!routine(*t)) return 0;
    h = next;
  }
  return 1;
}

int DeskWalk(DeskId id, const ToolVisitor& routine) {
  if (!MODEL_ASSERT(ValidId(id), kModule)) return 0;
  ToolHandle first = Slot(id).firstTool;
  DeskId child = Slot(id).firstChild;
  // A desk with no tools fails the assertion, and the walk returns 0.
  if (!MODEL_ASSERT(first != 0, kModule)) return 0;
  if (!DeskForEachTool(routine, first)) return 0;
  // Children are walked depth-first after the desk's own tools, and the walk stops at the first 0
  // from the visitor.
  while (child != 0 && ValidId(child)) {
    DeskId next = Slot(child).nextSibling;
    if (!DeskWalk(child, routine)) return 0;
    child = next;
  }
  return 1;
}

DeskId DeskAllocate(DeskId id) {
  if (id != 0) {
    // A named id is returned whether or not its slot is in use. Example: with a capacity of 4, id
    // 10 grows the table by 6.
    if (id > g_desks.capacity && !Grow(id - g_desks.capacity)) return 0;
    return id;
  }
  if (g_desks.freeCount == 0 && !Grow(4)) return 0;
  // Returns the lowest free slot. Until DeskLinkChild runs, a second call returns the same slot.
  for (unsigned n = 1; n <= g_desks.capacity; ++n)
    if (g_desks.entries[n].parent == 0) return static_cast<DeskId>(n);
  MODEL_ASSERT(false, kModule);
  return 0;
}

int DeskAddTool(DeskId id, Tool& tool) {
  if (!MODEL_ASSERT(tool.self != 0, kModule)) return 0;
  DeskId n = DeskAllocate(id);
  if (n == 0) return 0;
  tool.desk = 0;
  tool.nextInDesk = 0;
  DeskEntry& e = Slot(n);
  // Desk-type tools stay at the end: a new tool goes in front of the first one. Example: A, B, D
  // (a desk) becomes A, B, new, D.
  if (e.firstTool == 0) {
    e.firstTool = tool.self;
  } else {
    Tool* before = nullptr;  // the tool the new one goes after; null: in front
    for (ToolHandle h = e.firstTool; h != 0;) {
      Tool* t = LockTool(h);
      if (!t) {
        ModelReport(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
        return 0;
      }
      if (IsType(*t, ToolType::Desk)) break;
      before = t;
      h = t->nextInDesk;
    }
    if (before) {
      tool.nextInDesk = before->nextInDesk;
      before->nextInDesk = tool.self;
    } else {
      tool.nextInDesk = e.firstTool;
      e.firstTool = tool.self;
    }
  }
  tool.desk = n;
  return 1;
}

int DeskRemoveTool(DeskId id, ToolHandle handle, bool free) {
  Tool* previous = nullptr;
  for (ToolHandle h = DeskFirstTool(id); h != 0;) {
    Tool* t = LockTool(h);
    if (!t) return 0;
    if (h == handle) {
      if (previous)
        previous->nextInDesk = t->nextInDesk;
      else
        DeskSetFirstTool(id, t->nextInDesk);
      t->nextInDesk = 0;
      // The handle is freed only after the tool is out of the list, so no link points at freed
      // memory.
      if (free) Tools().Free(handle);
      return 1;
    }
    previous = t;
    h = t->nextInDesk;
  }
  return 0;
}

int DeskLinkChild(DeskId id, DeskId parent) {
  if (!ValidId(parent) || !ValidId(id) || (parent != kTopDesk && Slot(parent).parent == 0)) {
    ModelReport(nullptr, 0, IDS_MSG_DESKS_CORRUPT);
    return 0;
  }
  DeskEntry& p = Slot(parent);
  // The top desk is its own parent but never its own child: linking it into
  // its own child list would make every walk of the tree endless.
  if (id == parent) {
    if (!MODEL_ASSERT(id == kTopDesk, kModule)) return 0;
  } else if (p.firstChild != 0) {
    DeskEntry& e = Slot(id);
    e.prevSibling = 0;
    e.nextSibling = p.firstChild;
    Slot(p.firstChild).prevSibling = id;
    p.firstChild = id;
  } else {
    p.firstChild = id;
  }
  DeskEntry& e = Slot(id);
  // Counted only when the slot was free, so linking an in-use slot again does not lower the count
  // twice.
  if (e.parent == 0) g_desks.freeCount = static_cast<std::uint16_t>(g_desks.freeCount - 1);
  e.parent = parent;
  return 1;
}

void DeskUnlink(DeskId id) {
  if (id == kTopDesk) return;
  if (!ValidId(id)) {
    ModelReport(nullptr, 0, IDS_MSG_DESKS_CORRUPT);
    return;
  }
  DeskEntry& e = Slot(id);
  // A slot that is free already keeps the free count true.
  if (e.parent == 0) return;
  if (e.prevSibling) Slot(e.prevSibling).nextSibling = e.nextSibling;
  if (e.nextSibling) Slot(e.nextSibling).prevSibling = e.prevSibling;
  if (ValidId(e.parent) && Slot(e.parent).firstChild == id)
    Slot(e.parent).firstChild = e.nextSibling;
  e.prevSibling = 0;
  e.nextSibling = 0;
  e.parent = 0;
  g_desks.freeCount = static_cast<std::uint16_t>(g_desks.freeCount + 1);
}

int DeskMoveTool(Tool& deskTool, Tool& tool) {
  // A move within the same desk does nothing and does not mark the document modified.
  if (tool.desk == deskTool.desk) return 0;
  if (!DeskRemoveTool(tool.desk, tool.self, false)) return 0;
  if (!DeskAddTool(deskTool.desk, tool)) return 0;
  MarkModified();
  return 1;
}

int DeskIsWithin(DeskId a, DeskId b) {
  // Climbs from `a` through its parents until it reaches `b`; reaching the top desk or a 0 first
  // means `a` is not within `b`.
  while (a != b) {
    if (a == kTopDesk || a == 0) return 0;
    a = DeskRelative(a, DeskRelation::Parent);
    if (a == 0) return 0;
  }
  return 1;
}

bool DeskInUse(DeskId id) { return ValidId(id) && Slot(id).parent != 0; }

std::vector<DeskId> DeskChildren(DeskId id) {
  std::vector<DeskId> list;
  if (!ValidId(id)) return list;
  // The bound on the list size ends the loop if a sibling chain comes back on itself.
  for (DeskId c = Slot(id).firstChild; c != 0 && ValidId(c) && list.size() <= g_desks.capacity;
       c = Slot(c).nextSibling)
    list.push_back(c);
  return list;
}

std::vector<ToolHandle> DeskToolList(DeskId id) {
  std::vector<ToolHandle> list;
  DeskForEachTool(
      [&](Tool& t) {
        list.push_back(t.self);
        return 1;
      },
      DeskFirstTool(id));
  return list;
}
