#include "shell/tree/treescan.h"

#include <cstring>

#include "common/widename.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/drives.h"
#include "shell/core/errors.h"
#include "shell/core/launch.h"
#include "shell/core/progress.h"
#include "shell/core/settings.h"
#include "shell/tree/treecache.h"

namespace {

int PlatformOrder(const char* a, const char* b) { return lstrcmpA(a, b); }

void DeleteDamagedCache(int drive) { DeleteFileA(TreeCachePath(drive).c_str()); }

// Under Wine a drive may map the whole Unix root, whose /proc, /sys and /dev
// are endless or self-referring; the drive's root says so through Wine's
// own export, which Windows does not have.
bool DriveIsUnixRoot(char letter) {
  FARPROC proc = GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
  if (!proc) return false;
  using UnixName = char*(CDECL*)(const WCHAR*);
  UnixName toUnix = reinterpret_cast<UnixName>(reinterpret_cast<void*>(proc));
  const WCHAR root[] = {static_cast<WCHAR>(letter), L':', L'\\', 0};
  char* unixPath = toUnix(root);
  if (!unixPath) return false;
  bool isRoot = std::strcmp(unixPath, "/") == 0;
  HeapFree(GetProcessHeap(), 0, unixPath);
  return isRoot;
}

bool IsVirtualFileSystem(const char* name) {
  return lstrcmpiA(name, "PROC") == 0 || lstrcmpiA(name, "SYS") == 0 || lstrcmpiA(name, "DEV") == 0;
}

// What a wide listing says of one entry: the 8.3 name the tree keeps, its
// long names, and whether anything here can open it.
void NamesOf(const WIN32_FIND_DATAW& fd, std::string& name, NodeLongName& longName) {
  longName.shown = Utf8FromWide(fd.cFileName);
  bool holds = AnsiFromWide(fd.cFileName, longName.ansi);
  longName.unusable = false;
  if (fd.cAlternateFileName[0]) {
    if (!AnsiFromWide(fd.cAlternateFileName, name)) {
      name = AnsiLossyFromWide(fd.cAlternateFileName);
      longName.unusable = !holds;
    }
    return;
  }
  // An 8.3 name: the tree keeps it in upper case, as without long names.
  name = holds ? longName.ansi : AnsiLossyFromWide(fd.cFileName);
  if (!name.empty()) CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
  longName.unusable = !holds;
}

class FindFileList {
 public:
  explicit FindFileList(char letter)
      : rootPattern_(std::string(1, letter) + ":\\*.*"),
        unixRoot_(DriveIsUnixRoot(letter)),
        longNames_(LongNamesOn()) {}

  void operator()(const std::string& pattern,
                  const std::function<bool(const FoundEntry&)>& found) const {
    if (longNames_) {
      ListLong(pattern, found);
      return;
    }
    WIN32_FIND_DATAA fd;
    FindHandle h(FindFirstFileA(pattern.c_str(), &fd));
    if (!h) return;
    bool atUnixRoot = unixRoot_ && lstrcmpiA(pattern.c_str(), rootPattern_.c_str()) == 0;
    char upper[sizeof fd.cFileName];
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      // 8.3 names come back in their on-disk case with no short name. The
      // scan goes on by the name as listed: Wine finds any other spelling
      // only by searching the directory again.
      char* name = fd.cAlternateFileName;
      const char* longName = fd.cFileName;
      if (!name[0]) {
        std::memcpy(upper, fd.cFileName, sizeof upper);
        name = upper;
        CharUpperA(name);
      }
      std::uint32_t attributes = fd.dwFileAttributes;
      if (atUnixRoot && IsVirtualFileSystem(name)) attributes |= kFoundReparsePoint;
      if (!found(FoundEntry{name, attributes, longName})) break;
    } while (FindNextFileA(h.get(), &fd));
  }

 private:
  // The names as the file system lists them, through the wide functions;
  // each with the 8.3 name the tree keeps and the ANSI spelling that
  // paths are built from where the code page holds it.
  void ListLong(const std::string& pattern,
                const std::function<bool(const FoundEntry&)>& found) const {
    WIN32_FIND_DATAW fd;
    FindHandle h(FindFirstFileW(WideFromAnsi(pattern).c_str(), &fd));
    if (!h) return;
    bool atUnixRoot = unixRoot_ && lstrcmpiA(pattern.c_str(), rootPattern_.c_str()) == 0;
    std::string name;
    NodeLongName n;
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      NamesOf(fd, name, n);
      std::uint32_t attributes = fd.dwFileAttributes;
      if (atUnixRoot && IsVirtualFileSystem(name.c_str())) attributes |= kFoundReparsePoint;
      if (!found(FoundEntry{name, attributes, n.ansi, n.shown, n.unusable})) break;
    } while (FindNextFileW(h.get(), &fd));
  }

  std::string rootPattern_;
  bool unixRoot_;
  // Read once a scan: the setting does not change under a scan.
  bool longNames_;
};

}  // namespace

void SetTreeHooks(DirTree& tree) {
  tree.hooks.order = PlatformOrder;
  tree.hooks.orderShown = CompareUtf8;
  tree.hooks.report = ReportError;
  tree.hooks.cacheDamaged = DeleteDamagedCache;
}

DirLister FindFileLister(char letter) { return FindFileList(letter); }

bool ReadDirNames(const std::string& path, std::string& name, NodeLongName& longName) {
  WIN32_FIND_DATAW fd;
  FindHandle h(FindFirstFileW(WideFromAnsi(path).c_str(), &fd));
  if (!h) return false;
  NamesOf(fd, name, longName);
  return !name.empty() && name.size() <= kMaxDirName;
}

int ScanDirectory(DirTree& tree, int slot, bool newRoot, char letter) {
  DirLister list = FindFileLister(letter);
  // Each directory is a step of the progress window; once cancelled, the
  // scan lists nothing more and comes to its end at once.
  return ScanDirectory(
      tree, slot, newRoot, letter,
      [&list](const std::string& pattern, const std::function<bool(const FoundEntry&)>& found) {
        std::string dir = pattern.substr(0, pattern.find_last_of('\\'));
        if (dir.size() == 2) dir += '\\';
        if (ProgressStep(dir)) list(pattern, found);
      });
}

int LoadTree(DirTree& tree, int drive) {
  WaitCursor wait;
  SetTreeHooks(tree);
  if ((drive == 1 || drive == 2) && !FloppyReady(drive)) return -1;
  char letter = DriveLetter(drive);
  KeepCurrentDir keep;  // the scan walks the drive by changing directory
  if (!EnterDir(std::string(1, letter) + ":\\")) return 0;
  bool tryCache = true;
  if (!tree.nodes.empty()) {
    SaveTreeCache(tree);
    tryCache = drive != tree.drive;
  }
  // The new tree is read beside the one shown, which stays whole while the
  // scan lets the window paint, and stays shown when the scan is cancelled.
  DirTree fresh;
  fresh.hooks = tree.hooks;
  // The old tree was saved as it was shown; the new one follows the setting.
  fresh.longNames = LongNamesOn();
  fresh.drive = drive;
  std::uint64_t total = 0;
  DiskFreeSpace(drive, &total);
  if (total == 0) {
    tree.drive = drive;
    KeepPlatformError();
    ReportError(kTreeSource, __LINE__, IDS_MSG_DOS_ERROR);
    return 0;
  }
  int ok = tryCache ? LoadTreeCache(fresh, drive) : 0;
  if (!ok) {
    ProgressScope progress(nullptr, ProgressWork::TreeScan);
    ok = ScanDirectory(fresh, 0, true, letter);
    // A part of the drive stands in for no tree: it is neither shown nor
    // cached.
    if (progress.Cancelled()) return tree.nodes.empty() ? kTreeScanCancelled : -1;
    if (ok) std::strcpy(fresh.nodes[0].name + 1, ":\\");
  }
  if (ok) ok = BuildLineList(fresh);
  if (!ok) {
    FreeTree(tree);
    return 0;
  }
  tree = std::move(fresh);
  return 1;
}

int CheckSelectedDir(DirTree& tree, HWND window, int node, int line) {
  char letter = DriveLetter(tree.drive);
  DirCheck r = CheckSelectedDirIn(tree, node, line, [letter](const std::string& path) {
    return SetCurrentDirectoryA((std::string(1, letter) + ":" + path).c_str()) != 0;
  });
  if (r == DirCheck::Present || r == DirCheck::Unusable) {
    if (window) InvalidateRect(window, nullptr, FALSE);
    return 0;
  }
  if (r == DirCheck::Failed) return 0;
  if (window) InvalidateRect(window, nullptr, TRUE);
  return 1;
}

int RenameSelectedDir(DirTree& tree, HWND window, const std::string& newName,
                      const NodeLongName* longName) {
  DirCheck r = RenameSelectedNode(tree, newName, longName);
  if (r == DirCheck::Failed) {
    ReportError(kTreeSource, __LINE__, IDS_MSG_PRIVATE_MEMORY);
    return 0;
  }
  if (window) InvalidateRect(window, nullptr, TRUE);
  return 1;
}
