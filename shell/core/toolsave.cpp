#include "shell/core/toolsave.h"

#include <vector>

#include "shell/core/desk.h"
#include "shell/core/toolload.h"

namespace {

// A tool's fields as a line: owned texts (ToolLine) or views of the
// record's own (ToolLineView).
template <class Line, class Image>
Line LineFields(const Tool& t, Image image) {
  Line l;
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

// A tool's line read straight from its record.
ToolLineView ViewOfTool(const Tool& t, std::string_view image) {
  return LineFields<ToolLineView>(t, image);
}

}  // namespace

ToolLine LineOfTool(const Tool& t, const std::string& image) {
  return LineFields<ToolLine>(t, image);
}

namespace {

// Hands each line of the save, in file order, to `line` (a tool's fields)
// or `kept` (an unmade line as read).
template <typename LineOut, typename KeptOut>
void WriteLines(const std::function<std::string(const Tool&)>& imageName, LineOut&& line,
                KeptOut&& kept) {
  // By slot (the handle's low word): a tool met twice means the tree has a loop.
  std::vector<char> seen(static_cast<std::size_t>(ToolCount()) + 1);
  auto met = [&seen](ToolHandle h) -> char& {
    std::size_t slot = h & 0xFFFF;
    if (slot >= seen.size()) seen.resize(slot + 1);
    return seen[slot];
  };
  std::string image;
  auto imageOf = [&](const Tool& t) -> std::string_view {
    if (!imageName) return {};
    image = imageName(t);
    return image;
  };
  if (DeskInUse(kTopDesk)) {
    // One reference for the walk to hold: the visitor stays within the
    // routine's own room and the save allocates nothing for it.
    struct Walk {
      decltype(met)& met;
      decltype(imageOf)& imageOf;
      LineOut& line;
    } walk{met, imageOf, line};
    DeskWalk(kTopDesk, [w = &walk](Tool& t) {
      char& m = w->met(t.self);
      if (m) return 0;
      m = 1;
      w->line(ViewOfTool(t, w->imageOf(t)));
      return 1;
    });
  }
  // A tool the walk did not meet is written into the top desk rather than
  // lost; the next load puts it there.
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (!t || met(h)) continue;
    ToolLineView v = ViewOfTool(*t, imageOf(*t));
    if (!IsType(*t, ToolType::Desk)) v.desk = kTopDesk;
    v.parentDesk = kTopDesk;
    line(v);
  }
  ForEachUnmadeToolLine(kept);
}

}  // namespace

std::vector<std::string> ToolFileLines(const std::function<std::string(const Tool&)>& imageName) {
  std::vector<std::string> lines;
  WriteLines(
      imageName, [&lines](const ToolLineView& v) { AppendToolLine(lines.emplace_back(), v); },
      [&lines](const std::string& l) { lines.push_back(l); });
  return lines;
}

void AppendToolFileLines(std::string& out, const std::function<std::string(const Tool&)>& imageName,
                         std::string_view lineEnd) {
  WriteLines(
      imageName,
      [&](const ToolLineView& v) {
        AppendToolLine(out, v);
        out += lineEnd;
      },
      [&](const std::string& l) {
        out += l;
        out += lineEnd;
      });
}
