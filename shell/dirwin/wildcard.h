// The model of the file commands: destination names from "*" and "?"
// patterns, the list of names a dialog works on, the engine that runs one
// action per file found, the selection list and the disk space figures.
// Model file: the file system reaches it through FileSystemView.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dirwin/listing.h"

// The output of a source part under a pattern part, position by position:
// a plain pattern character replaces the source's, "?" takes the source's
// character at its place, "*" takes the rest of the source. At most
// `limit` characters. False when the pattern has "?" after "*".
bool MapWildcards(std::string_view source, std::string_view pattern, std::size_t limit,
                  std::string& out);

// The destination of a source file under a destination prefix (drive,
// directory and a name and extension pattern; a prefix ending in a
// separator keeps the source's name). "README.TXT" under "C:\X\*.BAK" is
// "C:\X\README.BAK". False on an invalid pattern. With longNames the name
// and extension are those of long names: cut at the last dot of the final
// part, no length limit.
bool MapDestinationName(std::string_view source, std::string_view prefix, std::string& out,
                        bool longNames = false);

// The names of a list text: separated by blanks, runs of blanks counting
// as one. A name in double quotes is taken whole, blanks and all, without
// its quotes (a long name with blanks; no file name holds a quote).
std::vector<std::string> SplitListText(std::string_view text);

// The directory every file of a list text is addressed in: the drive and
// directory of its first name, else `fallback`; with a closing backslash
// unless it is empty.
std::string BaseDirectory(std::string_view listText, std::string_view fallback);

// The drive and directory part of one name ("" for a bare name).
std::string DirectoryPart(std::string_view name);

// One plain file found by a pattern.
struct FoundFile {
  std::string name;  // without directory, as the listing shows it
  std::uint64_t size = 0;
};

// What the engine needs of the file system.
struct FileSystemView {
  // True when the path (which may end in a backslash) is a directory.
  std::function<bool(const std::string& path)> isDirectory;
  // The plain and read-only files that match a pattern (no hidden or
  // system file, no directory), in the order found.
  std::function<std::vector<FoundFile>(const std::string& pattern)> find;
  // Told when a name of the list matches no file; the operation stops.
  std::function<void(const std::string& pattern)> noMatch;
};

// One file of a list: its name, the directory it was found in (with a
// closing backslash, or empty for the current directory), the destination
// prefix and its size. Nonzero goes on with the next file, 0 stops.
using FileAction = std::function<int(const std::string& name, const std::string& directory,
                                     const std::string& prefix, std::uint64_t size)>;

// The destination text made into a prefix: an existing directory (given
// whole, or within the base directory, which wins) gets a closing
// backslash; otherwise a text starting with a drive or a backslash stays
// as it is and any other is taken within the base directory.
std::string DestinationPrefix(std::string_view destination, std::string_view base,
                              const std::function<bool(const std::string&)>& isDirectory);

// Runs the action on every file each name of the list finds, name after
// name. A bare name is looked for in `base`; a name with a directory part
// in its own directory, where its files are also addressed. destination
// null: no prefix. Returns the last action's result (1 when the list is
// empty), or 0 once a name matched nothing or an action stopped.
int ForEachListedFile(std::string_view listText, const std::string& base,
                      const std::string* destination, const FileSystemView& fs,
                      const FileAction& action);

// The selected entries as a list text: name, a dot, extension and a blank
// for each (a name without extension keeps its dot, which MS-DOS takes
// as no extension). A name with a blank is put in double quotes. Entries
// that no command can reach (`unusable`) are left out.
std::string SelectionListText(const std::vector<DirEntry>& entries);

// Disk Space Used over the selected entries: each file occupies whole
// allocation units, at least one.
constexpr std::uint64_t kAllocationUnit = 2048;
struct DiskSpace {
  std::uint64_t count = 0, total = 0, occupied = 0;
};
DiskSpace DiskSpaceOf(const std::vector<DirEntry>& entries);

// The text of the Disk Space box from its format: the conversions (%d,
// %ld, %u, %lu) take count, total and occupied in turn, printed whole
// however large they are.
std::string DiskSpaceText(std::string_view format, const DiskSpace& space);

// A command typed in the Run and Load dialogs, cut at its first blank into
// the program and its arguments.
void SplitCommandLine(std::string_view command, std::string& program, std::string& arguments);
