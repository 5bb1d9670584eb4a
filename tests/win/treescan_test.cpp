// The tree of a real drive: the scan over the file system, the cache file
// in the shell directory, and selecting directories that come and go.
#include "shell/tree/treescan.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/core/settings.h"
#include "tests/win/winrig.h"

namespace {

// Drive numbers count from 1 for A, so 3 is drive C; the floppy test uses 1 for A and the
// Unix-root test uses 26 for Z.
constexpr int kDriveC = 3;

// CharUpperA changes the copy's buffer in place, so the caller's string stays as it was.
std::string Upper(std::string s) {
  CharUpperA(s.data());
  return s;
}

// The path as the tree spells it: 8.3 names in upper case, no drive.
std::string TreeSpelling(const std::string& path) {
  // GetShortPathNameA gives every part its 8.3 name, and substr(2) drops the "C:". For example, a
  // temp root of C:\Users\tester\Temp\TREE comes out as \USERS\TESTER\TEMP\TREE.
  char shortPath[MAX_PATH] = {};
  GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
  return Upper(std::string(shortPath).substr(2));
}

// Compares against each shown line's path, built without a drive because the drive argument is 0.
// It returns the node slot, not the line index, and -1 when no shown line matches.
int NodeAt(const DirTree& t, const std::string& pathWithoutDrive) {
  for (std::uint16_t slot : t.lines) {
    std::string p;
    if (BuildDirPath(p, slot, t.nodes, 0) && p == pathWithoutDrive) return slot;
  }
  return -1;
}

// Maps a node slot back to its position in t.lines, which is the line number the window draws it
// on, or -1 if the node is not shown.
int LineOf(const DirTree& t, int node) {
  for (size_t i = 0; i < t.lines.size(); ++i)
    if (t.lines[i] == node) return static_cast<int>(i);
  return -1;
}

// The lines below `node` as "name/depth below node".
std::vector<std::string> Below(const DirTree& t, int node) {
  // Takes every line after the node until one is no deeper than the node itself, so only its
  // subtree is listed. Depths are relative: a grandchild reads "SYSTEM/2" wherever the temp root
  // sits.
  std::vector<std::string> out;
  int line = LineOf(t, node);
  int depth = t.nodes[static_cast<size_t>(node)].depth;
  for (size_t i = static_cast<size_t>(line) + 1; i < t.lines.size(); ++i) {
    const DirNode& n = t.nodes[t.lines[i]];
    if (n.depth <= depth) break;
    out.push_back(std::string(NodeName(n)) + "/" + std::to_string(n.depth - depth));
  }
  return out;
}

void SetFileAgeDays(const std::string& path, int days) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  // FILETIME counts 100 ns ticks, so one day is 24 * 3600 * 10^7 = 864,000,000,000 ticks.
  // SetFileTime below changes only the last-write time, which is what the cache's age is judged by
  // here.
  t.QuadPart -= static_cast<ULONGLONG>(days) * 24 * 3600 * 10000000ULL;
  FILETIME then{t.LowPart, t.HighPart};
  HANDLE h =
      CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SetFileTime(h, nullptr, nullptr, &then);
  CloseHandle(h);
}

// A DOS date has whole-day resolution. Comparing it tells a rewrite today apart from a file aged
// five days, without being disturbed by seconds.
WORD FileDosDate(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a);
  FILETIME local;
  FileTimeToLocalFileTime(&a.ftLastWriteTime, &local);
  WORD date = 0, time = 0;
  FileTimeToDosDateTime(&local, &date, &time);
  return date;
}

LONGLONG FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a{};
  // Returns -1 for a missing file, so the tests also use this to check that a cache file does not
  // exist.
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
  return static_cast<LONGLONG>(a.nFileSizeHigh) << 32 | a.nFileSizeLow;
}

class TreeScanTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    root_ = temp_ / "TREE";
    // WINDOWS\SYSTEM gives a second level, HIDDEN is made hidden just below, and WIN.INI is a
    // file, so each kind the scan must leave out is present.
    for (const char* d : {"", "\\WINDOWS", "\\DOS", "\\WINDOWS\\SYSTEM", "\\HIDDEN"})
      ASSERT_TRUE(CreateDirectoryA((root_ + d).c_str(), nullptr)) << d;
    SetFileAttributesA((root_ + "\\HIDDEN").c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteFileText(root_ + "\\WINDOWS\\WIN.INI", "[windows]\r\n");
    // Ours() looks up this spelling, so it must match the tree's upper-case 8.3 form of the temp
    // root.
    spelling_ = TreeSpelling(root_);
    cache_ = TreeCachePath(kDriveC);
  }
  void TearDown() override {
    FreeTree(tree_);
    ShellTest::TearDown();
  }

  std::vector<std::string> Ours(const DirTree& t) {
    int node = NodeAt(t, spelling_);
    EXPECT_GE(node, 0) << spelling_;
    return node < 0 ? std::vector<std::string>{} : Below(t, node);
  }

  std::string root_, spelling_, cache_;
  DirTree tree_;
};

TEST_F(TreeScanTest, ScanShowsTheDriveSortedWithoutFilesOrHiddenDirectories) {
  // The scan walks the drive by changing directory, and leaves the
  // directory that was current before it current.
  ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
  char before[MAX_PATH];
  GetCurrentDirectoryA(sizeof before, before);
  ASSERT_EQ(LoadTree(tree_, kDriveC), 1);
  EXPECT_STREQ(tree_.nodes[0].name, "C:\\");
  // The line list holds the root line plus count directories, so count does not include the root.
  EXPECT_EQ(tree_.lines.size(), static_cast<size_t>(tree_.count) + 1);
  // HIDDEN and WIN.INI are absent, DOS sorts before WINDOWS, and SYSTEM follows right after its
  // parent.
  EXPECT_EQ(Ours(tree_), (std::vector<std::string>{"DOS/1", "WINDOWS/1", "SYSTEM/2"}));
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_STREQ(cwd, before);
}

TEST_F(TreeScanTest, AFreshCacheStandsInForTheDiskAndAStaleOneDoesNot) {
  ASSERT_EQ(LoadTree(tree_, kDriveC), 1);
  ASSERT_EQ(SaveTreeCache(tree_), 1);
  // The file is 6 bytes plus 24 per node; a tree of 10 nodes gives 246 bytes.
  EXPECT_EQ(FileSize(cache_), static_cast<LONGLONG>(6 + 24 * tree_.nodes.size()));
  EXPECT_EQ(cache_, GetShellDir() + "\\mavlen.tC");
  ASSERT_TRUE(CreateDirectoryA((root_ + "\\NEWDIR").c_str(), nullptr));

  // A cache one day old still counts as fresh, so NEWDIR, made after the save, is not shown.
  SetFileAgeDays(cache_, 1);
  DirTree yesterday;
  ASSERT_EQ(LoadTree(yesterday, kDriveC), 1);
  EXPECT_EQ(Ours(yesterday), (std::vector<std::string>{"DOS/1", "WINDOWS/1", "SYSTEM/2"}))
      << "yesterday's cache is used";

  // Reloading the same drive always scans, whatever the cache says.
  ASSERT_EQ(LoadTree(yesterday, kDriveC), 1);
  EXPECT_EQ(Ours(yesterday),
            (std::vector<std::string>{"DOS/1", "NEWDIR/1", "WINDOWS/1", "SYSTEM/2"}));

  // At five days old the cache is stale and the drive is scanned, so NEWDIR appears.
  SetFileAgeDays(cache_, 5);
  WORD oldDate = FileDosDate(cache_);
  DirTree stale;
  ASSERT_EQ(LoadTree(stale, kDriveC), 1);
  EXPECT_EQ(Ours(stale), (std::vector<std::string>{"DOS/1", "NEWDIR/1", "WINDOWS/1", "SYSTEM/2"}));
  EXPECT_EQ(FileDosDate(cache_), oldDate) << "a stale cache is not deleted";
  ASSERT_EQ(SaveTreeCache(stale), 1);
  EXPECT_NE(FileDosDate(cache_), oldDate) << "closing the window rewrites it";
  DirTree again;
  // LoadTreeCache fills only the nodes; BuildLineList must run before the lines, and therefore
  // Ours(), are usable.
  ASSERT_EQ(LoadTreeCache(again, kDriveC), 1);
  ASSERT_EQ(BuildLineList(again), 1);
  EXPECT_EQ(Ours(again), (std::vector<std::string>{"DOS/1", "NEWDIR/1", "WINDOWS/1", "SYSTEM/2"}));
}

TEST_F(TreeScanTest, ADamagedCacheIsDeletedAndTheDriveScanned) {
  ASSERT_EQ(LoadTree(tree_, kDriveC), 1);
  ASSERT_EQ(SaveTreeCache(tree_), 1);
  std::string bytes = ReadFileText(cache_);
  bytes[0] = static_cast<char>(bytes[0] + 1);  // stored length no longer the file's
  WriteFileText(cache_, bytes);
  DirTree t;
  ASSERT_EQ(LoadTree(t, kDriveC), 1);
  EXPECT_EQ(Ours(t), (std::vector<std::string>{"DOS/1", "WINDOWS/1", "SYSTEM/2"}));
  // The damaged cache was removed, not left to be tried again.
  EXPECT_EQ(FileSize(cache_), -1);
  FreeTree(t);
}

TEST_F(TreeScanTest, FloppyDrivesNeverHaveACache) {
  DirTree floppy;
  floppy.drive = 1;
  floppy.nodes.assign(1, DirNode{});
  std::strcpy(floppy.nodes[0].name, "A:\\");
  EXPECT_EQ(SaveTreeCache(floppy), 0);
  EXPECT_EQ(FileSize(TreeCachePath(1)), -1);
  // Even a file at the floppy's cache path is not read.
  WriteFileText(TreeCachePath(1), "anything");
  EXPECT_EQ(LoadTreeCache(floppy, 1), 0);
}

TEST_F(TreeScanTest, SelectingMakesADirectoryCurrentOrDropsItWhenGone) {
  ASSERT_EQ(LoadTree(tree_, kDriveC), 1);
  int windows = NodeAt(tree_, spelling_ + "\\WINDOWS");
  ASSERT_GE(windows, 0);
  int count = tree_.count;
  // 0 means the directory still exists; it is then made current.
  EXPECT_EQ(CheckSelectedDir(tree_, nullptr, windows, LineOf(tree_, windows)), 0);
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_EQ(Upper(cwd), "C:" + spelling_ + "\\WINDOWS");

  // The process leaves WINDOWS before it is removed, because a directory that is current cannot be
  // removed.
  SetCurrentDirectoryA("C:\\");
  DeleteFileA((root_ + "\\WINDOWS\\WIN.INI").c_str());
  ASSERT_TRUE(RemoveDirectoryA((root_ + "\\WINDOWS\\SYSTEM").c_str()));
  ASSERT_TRUE(RemoveDirectoryA((root_ + "\\WINDOWS").c_str()));
  // 1 means the directory is gone: it and its subtree leave the tree, so count drops by 2, for
  // WINDOWS and SYSTEM.
  EXPECT_EQ(CheckSelectedDir(tree_, nullptr, windows, LineOf(tree_, windows)), 1);
  EXPECT_EQ(tree_.count, count - 2);
  EXPECT_EQ(Ours(tree_), std::vector<std::string>{"DOS/1"});
}

TEST_F(TreeScanTest, RenameKeepsTheNewNameWhereTheOldOneWas) {
  ASSERT_EQ(LoadTree(tree_, kDriveC), 1);
  int dos = NodeAt(tree_, spelling_ + "\\DOS");
  tree_.selected = LineOf(tree_, dos);
  std::string parent;
  // For the DOS line this yields the path of DOS's parent, the temp root, in the tree's spelling.
  ASSERT_EQ(GetSelectedDirText(tree_, parent, true, true), 1);
  EXPECT_EQ(parent, spelling_);
  ASSERT_EQ(RenameSelectedDir(tree_, nullptr, "ZEBRA.DIRECTORY"), 1);
  // The stored name is cut to 12 characters, and the line keeps DOS's place before WINDOWS instead
  // of being sorted after it.
  EXPECT_EQ(Ours(tree_), (std::vector<std::string>{"ZEBRA.DIRECT/1", "WINDOWS/1", "SYSTEM/2"}));
}

// Wine maps Z: to the whole Unix root, full of links (some of them back to
// the root) and virtual file systems: the scan must end and leave them out.
TEST_F(TreeScanTest, TheUnixRootDriveIsScannedToAnEndWithoutLinks) {
  const int z = 26;
  if (GetDriveTypeA("Z:\\") == DRIVE_NO_ROOT_DIR) GTEST_SKIP() << "no Z: drive";
  std::vector<std::string> links;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("Z:\\*.*", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    // The name as the tree would store it: the short name where one exists, otherwise the long
    // name in upper case.
    std::string name = fd.cAlternateFileName[0] ? fd.cAlternateFileName : Upper(fd.cFileName);
    // Directories that are also reparse points are the links the scan must not enter.
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      links.push_back("\\" + name);
  } while (FindNextFileA(h, &fd));
  FindClose(h);

  DWORD start = GetTickCount();
  ASSERT_EQ(LoadTree(tree_, z), 1);
  DWORD seconds = (GetTickCount() - start) / 1000;
  // truncated reports a drive with more directories than the 16-bit slot numbers can reach.
  std::printf("Z: %d directories in %lu s%s\n", tree_.count, seconds,
              tree_.truncated ? " (more than slot numbers reach)" : "");
  for (const char* virt : {"\\PROC", "\\SYS", "\\DEV"}) EXPECT_EQ(NodeAt(tree_, virt), -1) << virt;
  for (const std::string& link : links) EXPECT_EQ(NodeAt(tree_, link), -1) << link;
  EXPECT_GE(NodeAt(tree_, "\\TMP"), 0);
  SaveTreeCache(tree_);
  // A cache file exists afterwards exactly when TreeCanBeCached accepts the tree, whether or not
  // the tree is truncated.
  EXPECT_EQ(FileSize(TreeCachePath(z)) > 0, TreeCanBeCached(tree_));
}

}  // namespace
