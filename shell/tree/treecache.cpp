#include "shell/tree/treecache.h"

#include <cstdint>
#include <vector>

#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/tree/treenames.h"

namespace {

std::uint16_t Today() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return PackDosDate(now.wYear, now.wMonth, now.wDay);
}

bool FileDate(HANDLE file, std::uint16_t& date) {
  FILETIME written, local;
  WORD dosDate = 0, dosTime = 0;
  if (!GetFileTime(file, nullptr, nullptr, &written) ||
      !FileTimeToLocalFileTime(&written, &local) ||
      !FileTimeToDosDateTime(&local, &dosDate, &dosTime))
    return false;
  date = dosDate;
  return true;
}

// The whole of a file no larger than `largest`; false when it cannot be read.
bool ReadWhole(HANDLE file, std::int64_t largest, std::vector<std::uint8_t>& bytes) {
  const std::int64_t size = FileSizeOf(file);
  if (size < 0 || size > largest) return false;
  bytes.assign(static_cast<std::size_t>(size), 0);
  DWORD got = 0;
  return bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
          got == bytes.size());
}

// The long names of a tree just read from `cache`: false when the companion
// is missing or belongs to another cache, and the drive must be scanned.
bool LoadTreeNames(DirTree& tree, const std::vector<std::uint8_t>& cache) {
  File file(CreateFileA(TreeNamesPath(tree.drive).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::vector<std::uint8_t> bytes;
  const std::int64_t largest = 64 << 20;
  if (!file || !ReadWhole(file.get(), largest, bytes) ||
      !DecodeTreeNames(tree, bytes.data(), bytes.size(), cache.data(), cache.size()))
    return false;
  SortSiblings(tree);
  return true;
}

bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  File file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

std::string TreeCachePath(int drive) { return TreeCacheName(GetShellDir(), drive); }
std::string TreeNamesPath(int drive) { return TreeNamesName(GetShellDir(), drive); }

int LoadTreeCache(DirTree& tree, int drive) {
  if (drive < 3) return 0;
  std::string path = TreeCachePath(drive);
  File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 0;
  std::uint16_t date = 0;
  if (!FileDate(file.get(), date) || !TreeCacheIsFresh(date, Today())) return 0;

  tree.drive = drive;
  const std::int64_t largest =
      kTreeCacheHeader + static_cast<std::int64_t>(kMaxTreeSlots) * kDirNodeSize;
  std::vector<std::uint8_t> bytes;
  bool valid =
      ReadWhole(file.get(), largest, bytes) && DecodeTreeCache(tree, bytes.data(), bytes.size());
  file.Close();
  if (valid && tree.longNames && !LoadTreeNames(tree, bytes)) {
    // The cache itself is sound for 8.3 names: it stays for them.
    FreeTree(tree);
    return 0;
  }
  if (valid) return 1;
  FreeTree(tree);
  DeleteFileA(path.c_str());
  return 0;
}

int SaveTreeCache(DirTree& tree) {
  if (tree.nodes.empty() || tree.drive < 3) return 0;
  std::string path = TreeCachePath(tree.drive);
  if (!TreeCanBeCached(tree)) {
    // An older, smaller tree of the drive must not stand in for this one.
    DeleteFileA(path.c_str());
    return 0;
  }
  std::vector<std::uint8_t> bytes = EncodeTreeCache(tree);
  File file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 0;
  DWORD written = 0;
  if (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size()) {
    if (!tree.longNames) return 1;
    file.Close();
    std::string names = TreeNamesPath(tree.drive);
    if (WriteWhole(names, EncodeTreeNames(tree, bytes))) return 1;
    // Without its names the cache still serves 8.3 names; a tree of long
    // names scans again.
    DeleteFileA(names.c_str());
    return 1;
  }
  KeepPlatformError();
  file.Close();
  ReportError(kTreeSource, __LINE__, IDS_MSG_DOS_ERROR);
  DeleteFileA(path.c_str());
  return 0;
}
