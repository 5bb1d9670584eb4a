/*
 * Copies, moves and deletes whole directory trees, and records each move or removal so that
 * windows on them can follow. Each operation first trims trailing separators. Moves and deletions
 * call LeaveTree to drop the watches and the process's current directory out of the tree, and take
 * the old DOS spelling before the tree changes. NoteTreeMoved queues the old and new spellings in
 * g_changes, and TakeTreeChanges hands them out and empties the queue.
 */
#include "shell/dirwin/dirtreeops.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/fileutil.h"
#include "shell/dirwin/browse.h"
#include "shell/dirwin/treepath.h"
#include "shell/dirwin/watch.h"
#include "shell/resources/resource.h"

namespace {

// Moves and removals not yet announced: the old DOS spelling, with the new spelling or an empty
// string for a removal.
std::vector<TreeChange> g_changes;

struct Member {
  std::string name;
  bool directory = false;
  std::uint64_t size = 0;
};

// What a directory holds, "." and ".." aside, read whole before anything in
// it changes.
std::vector<Member> MembersOf(const std::string& dir) {
  std::vector<Member> members;
  WIN32_FIND_DATAA data;
  FindHandle find(FindFirstFileA((dir + "\\*").c_str(), &data));
  // A directory that cannot be listed reads as empty, so copying it copies nothing and deleting it
  // only tries RemoveDirectoryA.
  if (!find.valid()) return members;
  do {
    if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
    members.push_back({data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
  } while (FindNextFileA(find.get(), &data));
  return members;
}

// At least three characters are kept, so "C:\DIR\" becomes "C:\DIR" while "C:\" stays a root.
std::string Trimmed(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// The full long spelling, so that two spellings of one directory compare.
std::string FullLong(const std::string& path) {
  char full[MAX_PATH] = {};
  // Each step keeps the spelling it had when the call fails or the result would not fit;
  // GetLongPathNameA succeeds only for a path that exists.
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  std::string out = n == 0 || n >= sizeof full ? path : full;
  char longer[MAX_PATH] = {};
  n = GetLongPathNameA(out.c_str(), longer, sizeof longer);
  if (n > 0 && n < sizeof longer) out = longer;
  return Trimmed(out);
}

bool ReportDos() {
  KeepPlatformError();
  ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
  return false;
}

bool CopyMembers(const std::string& source, const std::string& destination) {
  // An existing destination directory is merged into rather than refused.
  if (!IsDirectoryPath(destination) && !CreateDirectoryA(destination.c_str(), nullptr))
    return ReportDos();
  for (const Member& m : MembersOf(source)) {
    std::string from = source + "\\" + m.name, to = destination + "\\" + m.name;
    if (m.directory) {
      // Stops at the first failure, and whatever was copied so far stays.
      if (!CopyMembers(from, to)) return false;
    } else if (!CopyFileKeepDate(from, m.size, to)) {
      return false;
    }
  }
  return true;
}

bool DeleteMembers(const std::string& dir) {
  for (const Member& m : MembersOf(dir)) {
    std::string path = dir + "\\" + m.name;
    if (m.directory) {
      if (!DeleteMembers(path)) return false;
      continue;
    }
    // Attributes are cleared first because DeleteFileA fails on a read-only file. Nothing is
    // reported here; the callers decide.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(path.c_str())) return false;
  }
  // The directory itself goes last, once it is empty.
  return RemoveDirectoryA(dir.c_str()) != 0;
}

// Message 1101 when the destination lies within the source.
bool IntoItself(const std::string& source, const std::string& destination) {
  // Both paths are in full long form, so two spellings of one directory are seen as the same.
  if (!PathIsWithin(FullLong(destination), FullLong(source))) return false;
  ReportError(nullptr, 0, IDS_MSG_TREE_INTO_ITSELF);
  return true;
}

}  // namespace

int CopyTree(const std::string& source, const std::string& destination) {
  std::string from = Trimmed(source), to = Trimmed(destination);
  if (IntoItself(from, to)) return 0;
  return CopyMembers(from, to) ? 1 : 0;
}

int MoveTree(const std::string& source, const std::string& destination) {
  std::string from = Trimmed(source), to = Trimmed(destination);
  if (IntoItself(from, to)) return 0;
  // The DOS spelling is taken before the move because GetShortPathNameA needs a path that exists.
  const std::string old = DosSpellingOf(from);
  LeaveTree(from);
  std::string a = from, b = to;
  // On one drive with no destination yet, the whole tree is renamed in one step. Otherwise, or
  // when that rename fails, the tree is copied and then the source is deleted; a failed copy
  // leaves the source as it was.
  if (SameDrive(a, b) && !PathExists(to) && MoveFileA(from.c_str(), to.c_str())) {
    NoteTreeMoved(old, to);
    return 1;
  }
  if (!CopyMembers(from, to)) return 0;
  // A partial deletion is reported and returns 0, although the copy stands.
  if (!DeleteMembers(from)) return ReportDos();
  NoteTreeMoved(old, to);
  return 1;
}

int DeleteTree(const std::string& path) {
  const std::string old = DosSpellingOf(Trimmed(path));
  LeaveTree(path);
  if (DeleteMembers(Trimmed(path))) {
    // An empty new path records a removal.
    NoteTreeMoved(old, std::string());
    return 1;
  }
  ReportDos();
  return 0;
}

void LeaveTree(const std::string& path) {
  // Under Wine a watched directory that is moved or removed stays until its
  // watch ends.
  ReleaseWatchesOn(path);
  // A current directory inside the tree is moved to the tree's parent, because Windows keeps the
  // current directory open. For example, "C:\A\B" gives "C:\A", and "C:\A" gives "C:\" because its
  // slash lies at index 2.
  char current[MAX_PATH] = {};
  DWORD n = GetCurrentDirectoryA(sizeof current, current);
  if (n == 0 || n >= sizeof current) return;
  const std::string tree = FullLong(path);
  if (!PathIsWithin(FullLong(current), tree)) return;
  std::string::size_type slash = tree.find_last_of('\\');
  if (slash == std::string::npos) return;
  SetCurrentDirectoryA(tree.substr(0, slash < 3 ? 3 : slash).c_str());
}

void NoteTreeMoved(const std::string& oldDosPath, const std::string& newPath) {
  // The new path is spelled after the move, once it exists; an empty path stays empty.
  g_changes.push_back({oldDosPath, newPath.empty() ? std::string() : DosSpellingOf(newPath)});
}

std::vector<TreeChange> TakeTreeChanges() {
  std::vector<TreeChange> taken;
  // Swapping leaves the queue empty, so each change is handed out once.
  taken.swap(g_changes);
  return taken;
}

std::string DosSpellingOf(const std::string& path) {
  char shortPath[MAX_PATH] = {};
  DWORD n = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
  // Falls back to the path as given when it has no short form, for example when it does not exist;
  // either way the result is upper-cased and trimmed.
  std::string out = n > 0 && n < sizeof shortPath ? shortPath : path;
  if (!out.empty()) CharUpperBuffA(&out[0], static_cast<DWORD>(out.size()));
  return Trimmed(out);
}

int RemoveQuietly(const std::string& path) {
  std::string p = Trimmed(path);
  DWORD attributes = GetFileAttributesA(p.c_str());
  // A path that is not there counts as removed, and no failure is reported.
  if (attributes == INVALID_FILE_ATTRIBUTES) return 1;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return DeleteMembers(p) ? 1 : 0;
  SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileA(p.c_str()) ? 1 : 0;
}
