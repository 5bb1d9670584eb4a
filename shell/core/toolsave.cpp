#include "shell/core/toolsave.h"

#include <vector>

#include "shell/core/desk.h"
#include "shell/core/toolload.h"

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
  // By slot (the handle's low word): a tool met twice means the tree has a loop.
  std::vector<char> seen;
  auto met = [&seen](ToolHandle h) -> char& {
    std::size_t slot = h & 0xFFFF;
    if (slot >= seen.size()) seen.resize(slot + 1);
    return seen[slot];
  };
  if (DeskInUse(kTopDesk)) {
    DeskWalk(kTopDesk, [&](Tool& t) {
      char& m = met(t.self);
      if (m) return 0;
      m = 1;
      lines.push_back(FormatToolLine(LineOfTool(t, imageName ? imageName(t) : std::string())));
      return 1;
    });
  }
  // A tool the walk did not meet is written into the top desk rather than
  // lost; the next load puts it there.
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (!t || met(h)) continue;
    ToolLine l = LineOfTool(*t, imageName ? imageName(*t) : std::string());
    if (!IsType(*t, ToolType::Desk)) l.desk = kTopDesk;
    l.parentDesk = kTopDesk;
    lines.push_back(FormatToolLine(l));
  }
  for (std::string& l : UnmadeToolLines()) lines.push_back(std::move(l));
  return lines;
}
