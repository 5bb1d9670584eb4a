#include "shell/tree/treecache.h"

#include <cstdint>
#include <vector>

#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"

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

}  // namespace

std::string TreeCachePath(int drive) { return TreeCacheName(GetShellDir(), drive); }

int LoadTreeCache(DirTree& tree, int drive) {
  if (drive < 3) return 0;
  std::string path = TreeCachePath(drive);
  File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 0;
  std::uint16_t date = 0;
  if (!FileDate(file.get(), date) || !TreeCacheIsFresh(date, Today())) return 0;

  tree.drive = drive;
  bool valid = false;
  const std::int64_t size = FileSizeOf(file.get());
  const std::int64_t largest =
      kTreeCacheHeader + static_cast<std::int64_t>(kMaxTreeSlots) * kDirNodeSize;
  if (size >= 0 && size <= largest) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    DWORD got = 0;
    if (bytes.empty() ||
        (ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
         got == bytes.size()))
      valid = DecodeTreeCache(tree, bytes.data(), bytes.size());
  }
  file.Close();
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
      written == bytes.size())
    return 1;
  KeepPlatformError();
  file.Close();
  ReportError(kTreeSource, __LINE__, IDS_MSG_DOS_ERROR);
  DeleteFileA(path.c_str());
  return 0;
}
