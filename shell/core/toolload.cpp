#include "shell/core/toolload.h"

#include <set>

namespace {

bool IsBlank(const std::string& line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') return false;
  return true;
}

int TypeOfLine(const ToolLine& l) { return l.kind & kKindTypeMask; }
bool IsDeskLine(const ToolLine& l) { return TypeOfLine(l) == static_cast<int>(ToolType::Desk); }

enum class Plan { Create, Wait, Skip };

Plan PlanLine(ToolLine& l) {
  if (TypeOfLine(l) >= kToolTypeCount) return Plan::Skip;
  if (!IsDeskLine(l)) return Plan::Create;
  if (l.desk != 0 && DeskInUse(l.desk)) return Plan::Skip;
  if (l.desk == kTopDesk) {
    l.parentDesk = kTopDesk;
    return Plan::Create;
  }
  return DeskInUse(l.parentDesk) ? Plan::Create : Plan::Wait;
}

// Makes what can be made; the lines that must wait stay in `waiting`.
void CreateLines(std::vector<ToolLine>& lines, const ToolLoadRoutines& r, ToolLoadResult& result,
                 bool types[kToolTypeCount], std::vector<ToolLine>& waiting) {
  for (ToolLine& l : lines) {
    Plan p = PlanLine(l);
    if (p == Plan::Skip) continue;
    if (p == Plan::Wait) {
      waiting.push_back(l);
      continue;
    }
    ToolHandle h = r.create(l);
    if (!h) continue;
    ++result.fromLines;
    types[TypeOfLine(l)] = true;
    if (TypeOfLine(l) == static_cast<int>(ToolType::File)) result.userTool = true;
    if (r.made) r.made(h);
  }
}

// Retries the waiting Desk tools until a round makes none of them.
void RetryWaiting(std::vector<ToolLine>& waiting, const ToolLoadRoutines& r,
                  ToolLoadResult& result, bool types[kToolTypeCount]) {
  while (!waiting.empty()) {
    std::vector<ToolLine> round;
    round.swap(waiting);
    int before = result.fromLines;
    CreateLines(round, r, result, types, waiting);
    if (result.fromLines == before) break;
  }
}

bool ReachableFromTop(DeskId id) {
  if (!DeskInUse(id)) return false;
  // The walk up ends at the top desk; a broken chain counts as lost.
  for (int steps = 0; steps <= Desks().capacity; ++steps) {
    if (id == kTopDesk) return true;
    DeskId parent = Desks().entries[id].parent;
    if (parent == 0 || parent == id) return false;
    id = parent;
  }
  return false;
}

int MoveStrayTools() {
  int moved = 0;
  // Desks first: a lost desk that is linked again takes its tools along.
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (!t || !IsType(*t, ToolType::Desk) || ReachableFromTop(t->desk)) continue;
    if (!DeskInUse(t->desk) && DeskLinkChild(t->desk, kTopDesk)) ++moved;
  }
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (!t || IsType(*t, ToolType::Desk) || ReachableFromTop(t->desk)) continue;
    DeskRemoveTool(t->desk, h, false);
    if (DeskAddTool(kTopDesk, *t)) ++moved;
  }
  return moved;
}

// New sub-desks go to the front of their parent's list, so desks made in
// file order would come out reversed at the next save. Turning each list
// round keeps the file's order from one save to the next.
void KeepSubDeskOrder(DeskId id, int depth) {
  if (depth > Desks().capacity) return;
  std::vector<DeskId> children = DeskChildren(id);
  for (DeskId c : children) {
    if (c == id) continue;
    DeskUnlink(c);
    DeskLinkChild(c, id);
  }
  for (DeskId c : children)
    if (c != id) KeepSubDeskOrder(c, depth + 1);
}

}  // namespace

void UpgradeLegacyLine(ToolLine& l) {
  if (l.parentDesk != 0) return;
  l.desk = static_cast<std::uint16_t>(l.desk + 1);
  l.parentDesk = kTopDesk;
}

std::vector<ToolLine> ReadToolLines(ByteSource& source) {
  std::vector<ToolLine> lines;
  std::string text;
  while (ReadLine(text, kToolLineLimit, source)) {
    if (IsBlank(text)) continue;
    ToolLine l;
    ParseToolLine(text, l);
    UpgradeLegacyLine(l);
    lines.push_back(std::move(l));
  }
  return lines;
}

ToolLoadResult LoadToolLines(const std::vector<ToolLine>& lines, const ToolLoadRoutines& r) {
  ToolLoadResult result;
  bool types[kToolTypeCount] = {};
  std::vector<ToolLine> all = lines, waiting;
  CreateLines(all, r, result, types, waiting);
  RetryWaiting(waiting, r, result, types);
  for (int t = 0; t < kToolTypeCount; ++t) {
    if (types[t] || t == static_cast<int>(ToolType::File) || !r.basicTool) continue;
    ToolLine l = r.basicTool(t);
    if (r.create(l)) ++result.basicMade;
  }
  // The top desk exists now, so what still waits has a parent that never
  // came: it goes to the maker, which reports it.
  RetryWaiting(waiting, r, result, types);
  for (const ToolLine& l : waiting) {
    if (r.create(l)) ++result.fromLines;
  }
  result.moved = MoveStrayTools();
  if (DeskInUse(kTopDesk)) KeepSubDeskOrder(kTopDesk, 0);
  return result;
}

ToolLine LineOfTool(const Tool& t, const std::string& image) {
  ToolLine l;
  l.name = t.name;
  l.program = t.program;
  l.directory = t.directory;
  l.arguments = t.arguments;
  l.x = t.x;
  l.y = t.y;
  l.desk = t.desk;
  l.kind = t.kind;
  l.display = t.display;
  l.left = t.runRect.left;
  l.right = t.runRect.right;
  l.top = t.runRect.top;
  l.bottom = t.runRect.bottom;
  l.parentDesk = DeskRelative(t.desk, DeskRelation::Parent);
  l.image = image;
  l.notesFile = t.notesFile;
  l.notesProgram = t.notesProgram;
  l.helpFile = t.helpFile;
  l.helpProgram = t.helpProgram;
  return l;
}

std::vector<std::string> ToolFileLines(const std::function<std::string(const Tool&)>& imageName) {
  std::vector<std::string> lines;
  std::set<ToolHandle> seen;
  if (DeskInUse(kTopDesk)) {
    DeskWalk(kTopDesk, [&](Tool& t) {
      if (!seen.insert(t.self).second) return 0;  // met twice: the tree has a loop
      lines.push_back(FormatToolLine(LineOfTool(t, imageName ? imageName(t) : std::string())));
      return 1;
    });
  }
  // A tool the walk did not meet is written into the top desk rather than
  // lost; the next load puts it there.
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (!t || seen.count(h)) continue;
    ToolLine l = LineOfTool(*t, imageName ? imageName(*t) : std::string());
    if (!IsType(*t, ToolType::Desk)) l.desk = kTopDesk;
    l.parentDesk = kTopDesk;
    lines.push_back(FormatToolLine(l));
  }
  return lines;
}
