#include "shell/core/toolload.h"

namespace {

bool IsBlank(const std::string& line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') return false;
  return true;
}

int TypeOfLine(const ToolLine& l) { return l.kind & kKindTypeMask; }
bool IsDeskLine(const ToolLine& l) { return TypeOfLine(l) == static_cast<int>(ToolType::Desk); }

enum class Plan { Create, Wait, Skip };

// The top desk's Desk tool is always its own parent, whatever its line says.
bool NeedsTopParent(const ToolLine& l) {
  return IsDeskLine(l) && l.desk == kTopDesk && l.parentDesk != kTopDesk;
}

Plan PlanLine(const ToolLine& l) {
  if (l.damaged || !LineFitsItsKind(l)) return Plan::Skip;
  if (!IsDeskLine(l)) return Plan::Create;
  if (l.desk != 0 && DeskInUse(l.desk)) return Plan::Skip;
  if (l.desk == kTopDesk) return Plan::Create;
  return DeskInUse(l.parentDesk) ? Plan::Create : Plan::Wait;
}

// Every line of the last load, and whether it became a tool: what a save
// writes back of those that did not. Only the first g_lineCount texts are
// the last load's; the others are kept for their room, so that a load
// after a load copies its lines without allocating.
std::vector<std::string> g_lineTexts;
std::size_t g_lineCount = 0;
std::vector<char> g_lineMade;

struct Loader {
  const ToolLoadRoutines& r;
  ToolLoadResult& result;
  const ToolLine* lines;
  bool types[kToolTypeCount] = {};
  int counted = 0;  // tools made that count against the limit

  // A basic tool is made whatever the count: without a Trash the user
  // could never get back under the limit. A desk that already holds tools
  // gets its Desk tool, or they would land in the top desk.
  bool IsBasic(const ToolLine& l) const {
    int t = TypeOfLine(l);
    if (t == static_cast<int>(ToolType::File)) return false;
    if (t != static_cast<int>(ToolType::Desk)) return !types[t];
    return l.desk == kTopDesk || (l.desk != 0 && !DeskInUse(l.desk) && DeskFirstTool(l.desk) != 0);
  }

  bool Stopped() {
    if (!result.stopped && r.stop && r.stop()) result.stopped = true;
    return result.stopped;
  }

  bool Make(std::size_t i) {
    if (Stopped()) return false;
    const ToolLine& l = lines[i];
    bool basic = IsBasic(l);
    if (!basic && counted >= kToolLimit) {
      ++result.overLimit;
      return false;
    }
    ToolHandle h = 0;
    if (NeedsTopParent(l)) {
      ToolLine top = l;
      top.parentDesk = kTopDesk;
      h = r.create(top);
    } else {
      h = r.create(l);
    }
    if (!h) return false;
    if (!basic) ++counted;
    g_lineMade[i] = 1;
    ++result.fromLines;
    types[TypeOfLine(l)] = true;
    if (TypeOfLine(l) == static_cast<int>(ToolType::File)) result.userTool = true;
    if (r.made) r.made(h);
    return true;
  }

  // Makes what can be made of the lines `todo`; those that must wait stay
  // in `waiting`.
  void CreateLines(const std::vector<std::size_t>& todo, std::vector<std::size_t>& waiting) {
    for (std::size_t i : todo) {
      Plan p = PlanLine(lines[i]);
      if (p == Plan::Skip) {
        ++result.damaged;
        continue;
      }
      if (p == Plan::Wait) {
        waiting.push_back(i);
        continue;
      }
      Make(i);
    }
  }

  // Retries the waiting Desk tools until a round makes none of them.
  void RetryWaiting(std::vector<std::size_t>& waiting) {
    while (!waiting.empty() && !Stopped()) {
      std::vector<std::size_t> round;
      round.swap(waiting);
      int before = result.fromLines;
      CreateLines(round, waiting);
      if (result.fromLines == before) break;
    }
  }
};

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
  lines.resize(ReadToolLines(source, lines));
  return lines;
}

std::size_t ReadToolLines(ByteSource& source, std::vector<ToolLine>& room) {
  std::size_t count = 0;
  std::string text;
  text.reserve(kToolLineLimit);
  while (ReadLine(text, kToolLineLimit, source)) {
    if (IsBlank(text)) continue;
    if (count == room.size()) room.emplace_back();
    ToolLine& l = room[count++];
    ParseToolLine(text, l);
    UpgradeLegacyLine(l);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    l.text.assign(text);
  }
  return count;
}

ToolLoadResult LoadToolLines(const std::vector<ToolLine>& lines, const ToolLoadRoutines& r) {
  return LoadToolLines(lines.data(), lines.size(), r);
}

ToolLoadResult LoadToolLines(const ToolLine* lines, std::size_t count, const ToolLoadRoutines& r) {
  ToolLoadResult result;
  Loader load{r, result, lines};
  if (g_lineTexts.size() < count) g_lineTexts.resize(count);
  g_lineCount = count;
  for (std::size_t i = 0; i < count; ++i) {
    const ToolLine& l = lines[i];
    std::string& kept = g_lineTexts[i];
    if (l.text.empty()) {
      kept.clear();
      AppendToolLine(kept, ViewOfLine(l));
    } else {
      kept.assign(l.text);
    }
  }
  g_lineMade.assign(count, 0);
  std::vector<std::size_t> all(count), waiting;
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  load.CreateLines(all, waiting);
  load.RetryWaiting(waiting);
  for (int t = 0; t < kToolTypeCount; ++t) {
    if (load.types[t] || t == static_cast<int>(ToolType::File) || !r.basicTool) continue;
    if (load.Stopped()) break;
    ToolLine l = r.basicTool(t);
    if (r.create(l)) ++result.basicMade;
  }
  // The top desk exists now, so what still waits has a parent that never
  // came: it goes to the maker, which reports it.
  load.RetryWaiting(waiting);
  for (std::size_t i : waiting) load.Make(i);
  if (result.stopped) return result;
  result.moved = MoveStrayTools();
  if (DeskInUse(kTopDesk)) KeepSubDeskOrder(kTopDesk, 0);
  return result;
}

std::vector<std::string> UnmadeToolLines() {
  std::vector<std::string> out;
  ForEachUnmadeToolLine([&out](const std::string& line) { out.push_back(line); });
  return out;
}

std::size_t UnmadeToolLineCount() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < g_lineCount; ++i) n += !g_lineMade[i];
  return n;
}

void ForEachUnmadeToolLine(const std::function<void(const std::string&)>& routine) {
  for (std::size_t i = 0; i < g_lineCount; ++i)
    if (!g_lineMade[i]) routine(g_lineTexts[i]);
}

void ForgetUnmadeToolLines() {
  g_lineCount = 0;
  g_lineMade.clear();
}

bool LineFitsItsKind(const ToolLine& l) {
  int type = TypeOfLine(l);
  if (type >= kToolTypeCount) return false;
  if ((l.kind & ~kKindBits) || (l.display & ~kDisplayBits)) return false;
  if (type == static_cast<int>(ToolType::File)) return true;
  if (l.kind & kRunShowMask) return false;
  if ((l.kind & kRunDeskContents) && type != static_cast<int>(ToolType::Desk)) return false;
  return PictureIndex(l.display) == type;
}
