/*
 * Turns the bytes of a Program Manager group file into a GroupFile and hands it to a GroupTarget.
 * Every field is found through a little-endian 16-bit offset, and each read is checked against the
 * file's size, so a short or damaged file gives empty strings or fewer items instead of a read
 * past its end. ParseGroupFile checks the identifier, reads the group name and walks the item
 * table. MakeGroup then either lists one line for the group or makes a desk and a tool per item,
 * as the target's mode says.
 */
#include "shell/import/grpfile.h"

#include <cstdint>

#include "common/textfmt.h"

namespace {

constexpr std::size_t kGroupNameOffset = 22;
constexpr std::size_t kItemTable = 34;
constexpr std::size_t kItemNameOffset = 18;
constexpr std::size_t kItemCommandOffset = 20;
// The table's entries must themselves lie at 16-bit offsets.
constexpr std::size_t kLastTableEntry = 65534;

bool ReadU16(std::string_view file, std::size_t at, std::size_t& value) {
  // The size test is written as a subtraction so that a huge `at` cannot overflow `at + 2`.
  if (at > file.size() || file.size() - at < 2) return false;
  value = static_cast<std::uint8_t>(file[at]) | (static_cast<std::uint8_t>(file[at + 1]) << 8);
  return true;
}

std::string ReadString(std::string_view file, std::size_t at) {
  if (at >= file.size()) return std::string();
  std::string_view rest = file.substr(at, kGroupStringLimit);
  return std::string(rest.substr(0, rest.find('\0')));
}

// The string at the 16-bit offset stored at `field`; empty when either lies
// outside the file.
std::string StringAt(std::string_view file, std::size_t field) {
  std::size_t offset = 0;
  return ReadU16(file, field, offset) ? ReadString(file, offset) : std::string();
}

}  // namespace

void ReadGroupItem(std::string_view file, std::size_t itemOffset, std::string& program,
                   std::string& name, std::string& arguments) {
  name = CopyLimited(StringAt(file, itemOffset + kItemNameOffset), kItemNameLimit);
  program = CopyLimited(StringAt(file, itemOffset + kItemCommandOffset), kCommandLimit);
  arguments.clear();
  // Only the first blank splits: "NOTEPAD.EXE A B.TXT" gives program "NOTEPAD.EXE" and arguments
  // "A B.TXT".
  std::size_t blank = program.find(' ');
  if (blank != std::string::npos) {
    arguments = CopyLimited(std::string_view(program).substr(blank + 1), kCommandLimit);
    program.resize(blank);
  }
}

std::optional<GroupFile> ParseGroupFile(std::string_view file) {
  if (file.size() < 4 || file.substr(0, 4) != "PMCC") return std::nullopt;
  GroupFile group;
  group.name = CopyLimited(StringAt(file, kGroupNameOffset), kGroupNameLimit);
  // The table is a run of 2-byte item offsets from byte 34. A zero entry, the file's end or the
  // last 16-bit position ends it.
  for (std::size_t at = kItemTable; at <= kLastTableEntry; at += 2) {
    std::size_t entry = 0;
    if (!ReadU16(file, at, entry) || entry == 0) break;
    GroupItem item;
    ReadGroupItem(file, entry, item.program, item.name, item.arguments);
    group.items.push_back(std::move(item));
  }
  return group;
}

// A group with three items makes four tools.
int GroupToolCount(const GroupFile& group) { return 1 + static_cast<int>(group.items.size()); }

std::string GroupListLine(const GroupFile& group, const std::string& path) {
  return FormatText("%s , %d , %s", group.name, GroupToolCount(group), path);
}

int MakeGroup(const GroupFile& group, const std::string& path, GroupTarget& target) {
  if (target.CountMode()) {
    target.AddLine(GroupListLine(group, path));
    return 1;
  }
  int desk = target.MakeDesk(group.name);
  // In import mode the group stops at the first desk or tool that cannot be made.
  if (desk == 0) return 0;
  for (const GroupItem& item : group.items)
    if (!target.AddTool(item, desk)) return 0;
  return 1;
}

int ReadGroupFile(const std::optional<std::string>& file, const std::string& path,
                  GroupTarget& target) {
  // An unreadable or foreign file returns 1, so a search goes on to the next file.
  if (!file) return 1;
  std::optional<GroupFile> group = ParseGroupFile(*file);
  if (!group) return 1;
  return MakeGroup(*group, path, target);
}
