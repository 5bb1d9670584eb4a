/*
 * Keeps the trash index on disk in step with the trash directory. ReadTrashIndex parses TRASH.IDX
 * leniently. WriteTrashIndex first matches the entries against the directory's current listing
 * through ListTrash, then writes a hidden new copy and moves it over the old index. NoteTrashed
 * records each delete, either at once (read, record, write) or, while a TrashIndexBatch lives,
 * into module state that the outermost batch's destructor merges and writes once.
 */
#include "shell/tools/trashstore.h"

#include <windows.h>

#include "common/winraii.h"
#include "shell/core/settings.h"

namespace {

// An index past this size is no index of ours.
constexpr DWORD kMaxIndexBytes = 8u << 20;

std::string InDir(const std::string& dir, const char* name) {
  std::string path = dir;
  // An empty directory gives "\" before the name.
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + name;
}

std::string ReadWhole(const std::string& path) {
  File f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr));
  // A missing, unreadable or oversized index reads as empty text, which parses to no entries.
  if (!f) return {};
  DWORD size = GetFileSize(f.get(), nullptr);
  if (size == INVALID_FILE_SIZE || size > kMaxIndexBytes) return {};
  std::string text(size, '\0');
  DWORD got = 0;
  // An empty file skips ReadFile. A short read shrinks the text to what arrived.
  if (size && !ReadFile(f.get(), &text[0], size, &got, nullptr)) return {};
  text.resize(got);
  return text;
}

std::vector<TrashItem> ItemsOf(const std::string& trashDir) {
  std::vector<TrashItem> items;
  WIN32_FIND_DATAA found{};
  // The listing includes the hidden index files; ListTrash leaves them out.
  FindHandle find(FindFirstFileA(InDir(trashDir, "*").c_str(), &found));
  if (!find) return items;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    items.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(find.get(), &found));
  return items;
}

std::string Now() {
  SYSTEMTIME t{};
  // Times are local, as the index shows them.
  GetLocalTime(&t);
  return FormatTrashTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

std::string FullPath(const std::string& path) {
  char buffer[MAX_PATH] = {};
  DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  // When the call fails or needs more than MAX_PATH, the path is kept as given.
  if (n == 0 || n >= sizeof buffer) return path;
  return buffer;
}

// The open batch: its depth, and the notes gathered in it.
int g_batchDepth = 0;
// The index as read at the batch's first note, then every note since, with duplicates kept until
// the batch ends.
std::vector<TrashEntry> g_batchEntries;
// The trash directory as it was at the batch's first note; the batch writes there.
std::string g_batchDir;
// Whether the current batch has read the index, and so has something to write.
bool g_batchNoted = false;

}  // namespace

std::vector<TrashEntry> ReadTrashIndex(const std::string& trashDir) {
  return ParseTrashIndex(ReadWhole(InDir(trashDir, kTrashIndexFile)));
}

std::vector<TrashEntry> TrashContents(const std::string& trashDir) {
  return ListTrash(ReadTrashIndex(trashDir), ItemsOf(trashDir));
}

bool WriteTrashIndex(const std::string& trashDir, const std::vector<TrashEntry>& entries) {
  std::vector<TrashEntry> kept;
  // Only items still present with a known origin are written.
  for (const TrashEntry& e : ListTrash(entries, ItemsOf(trashDir)))
    if (!e.origin.empty()) kept.push_back(e);
  std::string text = EncodeTrashIndex(kept);
  std::string fresh = InDir(trashDir, kTrashIndexNew), index = InDir(trashDir, kTrashIndexFile);
  {
    // Hidden, so that a window on the trash lists only what was deleted.
    File f(CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN, nullptr));
    // With no sharing, no one can read a half-written copy.
    if (!f) return false;
    DWORD put = 0;
    bool whole = WriteFile(f.get(), text.data(), static_cast<DWORD>(text.size()), &put, nullptr) &&
                 put == text.size() && FlushFileBuffers(f.get());
    // The handle is closed first because it was opened without sharing, and the delete needs it
    // gone.
    if (!whole) {
      f.Close();
      DeleteFileA(fresh.c_str());
      return false;
    }
  }
  // Write-through makes the rename reach the disk before the call returns.
  if (MoveFileExA(fresh.c_str(), index.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(fresh.c_str());
  return false;
}

void KeepTrashIndexFor(const std::string& trashDir, const std::vector<TrashEntry>& entries) {
  // An index is kept if at least one item still present has a known origin. Otherwise the index
  // file goes.
  for (const TrashEntry& e : ListTrash(entries, ItemsOf(trashDir)))
    if (!e.origin.empty()) {
      WriteTrashIndex(trashDir, entries);
      return;
    }
  DeleteFileA(InDir(trashDir, kTrashIndexFile).c_str());
}

void NoteTrashed(const std::string& nameInTrash, const std::string& source) {
  if (g_batchDepth > 0) {
    // The first note of a batch reads the index, and the rest add to that.
    if (!g_batchNoted) {
      g_batchDir = GetTrashDir();
      g_batchEntries = ReadTrashIndex(g_batchDir);
      g_batchNoted = true;
    }
    // Duplicates go once, at the end: a delete of many files stays linear.
    TrashEntry e;
    e.name = nameInTrash;
    e.origin = FullPath(source);
    e.deleted = Now();
    g_batchEntries.push_back(e);
    return;
  }
  // Outside a batch, each note reads, updates and writes the index.
  std::string trashDir = GetTrashDir();
  std::vector<TrashEntry> entries = ReadTrashIndex(trashDir);
  RecordTrashed(entries, nameInTrash, FullPath(source), Now());
  WriteTrashIndex(trashDir, entries);
}

TrashIndexBatch::TrashIndexBatch() { ++g_batchDepth; }

TrashIndexBatch::~TrashIndexBatch() {
  // The end of a nested batch, or of a batch that noted nothing, writes nothing. Only the
  // outermost one with notes writes.
  if (--g_batchDepth > 0 || !g_batchNoted) return;
  KeepLastOfEachName(g_batchEntries);
  WriteTrashIndex(g_batchDir, g_batchEntries);
  g_batchEntries.clear();
  // Cleared so that the next batch reads the index afresh.
  g_batchNoted = false;
}

void KeepTrashedDate(const std::string& source, const std::string& trashed) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // When the source's times cannot be read, the copy keeps its own.
  if (!GetFileAttributesExA(source.c_str(), GetFileExInfoStandard, &data)) return;
  // Backup semantics lets a directory be opened here as well as a file.
  File f(CreateFileA(trashed.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (f) SetFileTime(f.get(), &data.ftCreationTime, &data.ftLastAccessTime, &data.ftLastWriteTime);
}
