// Program Manager group files (".GRP", identifier "PMCC"): the group's name
// and, for each program item, its name and command line. Model file: the
// file reaches it as its bytes; what a group becomes (a list line, a desk
// with tools) is up to the target it is handed.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kGroupNameLimit = 28;
constexpr std::size_t kItemNameLimit = 28;
constexpr std::size_t kCommandLimit = 142;
// A string is read until a zero byte, the end of the file, or this many
// characters (the shared text buffer less its terminator).
constexpr std::size_t kGroupStringLimit = 383;
// Every offset in a group file is 16 bits wide: nothing beyond this many
// bytes (plus the last string) can be reached. Callers read no more.
constexpr std::size_t kGroupFileReadLimit = 65536 + kGroupStringLimit;

struct GroupItem {
  std::string program;
  std::string name;
  std::string arguments;
  // A group file names no working directory; a shortcut does.
  std::string directory;
  // A group's names are MS-DOS names, shown in lower case; a shortcut's are
  // long names and keep the case the user gave them.
  bool keepCase = false;
};

struct GroupFile {
  std::string name;
  std::vector<GroupItem> items;
};

// One item record at `itemOffset`; fields outside the file read as empty.
void ReadGroupItem(std::string_view file, std::size_t itemOffset, std::string& program,
                   std::string& name, std::string& arguments);
// The group and its items up to the first zero table entry or the end of the
// table; nothing when the bytes are no group file.
std::optional<GroupFile> ParseGroupFile(std::string_view file);

// The tools a group makes: its desk and one per item.
int GroupToolCount(const GroupFile& group);
// "%s , %d , %s": name, tool count, the path as given.
std::string GroupListLine(const GroupFile& group, const std::string& path);

// What ReadGroupFile does with a group. Count mode lists it; import mode
// makes a desk under the top desk and a hidden user tool per item.
class GroupTarget {
 public:
  virtual ~GroupTarget() = default;
  virtual bool CountMode() const = 0;
  virtual void AddLine(const std::string& line) = 0;
  // The new desk's id; 0 when no desk was made.
  virtual int MakeDesk(const std::string& groupName) = 0;
  virtual bool AddTool(const GroupItem& item, int desk) = 0;
};

// A group read from anywhere: listed in count mode, made in import mode.
// 1 to go on; 0 (import mode only) when a desk or a tool could not be made.
int MakeGroup(const GroupFile& group, const std::string& path, GroupTarget& target);

// `file` holds the file's bytes, or nothing when it could not be opened.
// 1 to go on with the next file; 0 (import mode only) when a desk or a tool
// could not be made: what was made stays.
int ReadGroupFile(const std::optional<std::string>& file, const std::string& path,
                  GroupTarget& target);
