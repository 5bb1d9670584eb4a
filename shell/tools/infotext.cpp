/*
 * Builds the tool information text through a Report, which appends each piece without letting the
 * text outgrow its buffer. BuildToolInfo writes nine headed lines in string-table order: the
 * tool's fields, its show state or run rectangle, its desk with that desk's tools and sub-desks,
 * the parent desk, and the parent's children. A desk is named by the label of the first Desk tool
 * found on it.
 */
#include "shell/tools/infotext.h"

#include "common/textfmt.h"
#include "shell/core/desk.h"

namespace {

constexpr int kFirstHeading = 920;
constexpr std::size_t kBufferSize = kInfoLimit + 2;  // 383 characters and the end

class Report {
 public:
  explicit Report(const ToolInfoTexts& texts) : texts_(texts) {}

  void Append(const std::string& piece) { AppendLimited(text_, piece, kBufferSize); }

  // Each heading starts a new line; an id outside 920 to 928 adds only the line break.
  void Heading(int id) {
    Append("\n");
    if (id >= kFirstHeading && id < kFirstHeading + 9) Append(texts_.headings[id - kFirstHeading]);
  }

  // False when the list must stop: the label would not fit, and " ..." was
  // put in its place if that fits.
  bool Label(const Tool& tool, bool withDesks) {
    std::string label = ToolLabel(tool);
    // For example, with 370 characters written, a 10-character label needs 383, which is more than
    // 382, so it is refused. " ..." still fits, since 375 is at most 382.
    if (label.size() + text_.size() + 3 > kInfoLimit) {
      if (text_.size() + 5 <= kInfoLimit) Append(" ...");
      return false;
    }
    // Desk tools are left out of tool lists but still count in the fit test above, so a long desk
    // label can end the list.
    if (!IsType(tool, ToolType::Desk) || withDesks) {
      Append(label);
      Append(", ");
    }
    return true;
  }

  // relation false: the desk itself; true: its parent.
  void DeskName(DeskId desk, bool parent) {
    // The top desk gets a fixed text first. A related desk id of 0 adds nothing more.
    if (desk == kTopDesk) Append(parent ? "<itself> " : "<The Top Desk> ");
    DeskId related = parent ? DeskRelative(desk, DeskRelation::Parent) : desk;
    if (related == 0) return;
    DeskForEachTool(
        [this](Tool& t) {
          if (!IsType(t, ToolType::Desk)) return 1;
          Label(t, true);
          // Returning 0 after the first Desk tool ends the walk, so one label names the desk.
          return 0;
        },
        DeskFirstTool(related));
  }

  const std::string& text() const { return text_; }

 private:
  const ToolInfoTexts& texts_;
  std::string text_;
};

}  // namespace

std::string ToolLabel(const Tool& tool) {
  if (!HasDisplay(tool, kNoDirName)) return tool.directory;
  if (HasDisplay(tool, kNoName)) return "-";
  return tool.name;
}

std::string BuildToolInfo(const Tool& tool, const ToolInfoTexts& texts) {
  Report r(texts);
  r.Heading(920);
  r.Append(tool.name);
  r.Heading(921);
  r.Append(tool.program);
  r.Heading(922);
  r.Append(tool.directory);
  r.Heading(923);
  if (IsType(tool, ToolType::File)) r.Append(tool.arguments);

  r.Heading(924);
  // A stored show value of 3 behaves as Default, and so names it.
  int show = static_cast<int>(RunShowOf(tool));
  // Show value 0 with a run rectangle prints the rectangle as left top, right bottom, for example
  // "10 20, 330 500". Any other value, or no rectangle, prints the value's word.
  if (show != 0 || tool.runRect.left == -1)
    r.Append(texts.runShowWords[show]);
  else
    r.Append(FormatText("%d %d, %d %d", tool.runRect.left, tool.runRect.top, tool.runRect.right,
                        tool.runRect.bottom));

  DeskId desk = tool.desk;
  r.Heading(925);
  r.DeskName(desk, false);
  r.Heading(926);
  DeskForEachTool([&r](Tool& t) { return r.Label(t, false) ? 1 : 0; }, DeskFirstTool(desk));
  std::vector<DeskId> children = DeskChildren(desk);
  if (!children.empty()) {
    r.Append("and Desks: ");
    for (DeskId child : children) r.DeskName(child, false);
  }
  r.Append("\n");

  r.Heading(927);
  r.DeskName(desk, true);
  r.Heading(928);
  DeskId parent = DeskRelative(desk, DeskRelation::Parent);
  // The siblings listed include the tool's own desk.
  if (parent != 0)
    for (DeskId sibling : DeskChildren(parent)) r.DeskName(sibling, false);
  return r.text();
}
