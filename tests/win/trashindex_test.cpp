// The trash that puts files back: its index of origins written as files
// are deleted, kept across a restart when the trash is not emptied on exit,
// and Restore Files putting the chosen items back where they were.
#include <algorithm>

#include "shell/app/mainwnd.h"
#include "shell/core/settings.h"
#include "shell/tools/trash.h"
#include "shell/tools/trashstore.h"
#include "tests/win/dialogrig.h"
#include "tests/win/dirwin_rig.h"

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// 2001-02-03 04:05:06 UTC: a date no test run has.
FILETIME OldDate() {
  SYSTEMTIME st{2001, 2, 6, 3, 4, 5, 6, 0};
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  return ft;
}

void SetDate(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
  FILETIME ft = OldDate();
  SetFileTime(f, nullptr, nullptr, &ft);
  CloseHandle(f);
}

bool HasOldDate(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  FILETIME ft = OldDate();
  return CompareFileTime(&data.ftLastWriteTime, &ft) == 0;
}

// The lines a list box of the dialog shows.
std::vector<std::string> ListLines(HWND box, int id) {
  std::vector<std::string> lines;
  HWND list = GetDlgItem(box, id);
  LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

// Selects the lines whose text holds `part`, as Ctrl+clicks would.
void Choose(HWND box, const std::string& part) {
  std::vector<std::string> lines = ListLines(box, IDC_RESTORE_LIST);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos)
      SendDlgItemMessageA(box, IDC_RESTORE_LIST, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
}

// A directory on another drive than the trash's (Z:, the Unix root),
// removed with all it holds.
class FarDirectory {
 public:
  FarDirectory() {
    path_ = "Z:\\tmp\\mvti" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~FarDirectory() { Remove(path_); }
  const std::string& path() const { return path_; }

 private:
  static void Remove(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string name = found.cFileName, path = dir + "\\" + name;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          Remove(path);
        else
          DeleteFileA(path.c_str());
      } while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
  }
  std::string path_;
};

class TrashIndexTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    g_shell.settings = 0;
    trash_ = Make(ToolType::Trash, "Trash", top_, 960, 160);
    opt_ = Make(ToolType::Opt, "Options", top_, 960, 240);
    trashDir_ = GetTrashDir();
    one_ = temp_ / "ONE";
    two_ = temp_ / "TWO";
    CreateDirectoryA(one_.c_str(), nullptr);
    CreateDirectoryA(two_.c_str(), nullptr);
  }
  void TearDown() override {
    g_shell.settings = 0;
    DirWinTest::TearDown();
  }
  std::string InTrash(const std::string& name) const { return trashDir_ + "\\" + name; }
  std::string Index() const { return ReadFileText(InTrash("TRASH.IDX")); }

  // Selects `name` in the window and deletes it through File > Delete.
  void DeleteThrough(HWND w, const std::string& name) {
    std::vector<std::string> shown = Names(w);
    auto it = std::find(shown.begin(), shown.end(), name);
    ASSERT_NE(it, shown.end()) << name;
    int row = static_cast<int>(it - shown.begin()) + 1;  // the top row stays empty
    LPARAM at = MAKELPARAM(g_shell.charWidth * 2, row * g_shell.lineHeight + g_shell.lineHeight / 2);
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(w, WM_LBUTTONUP, 0, at);
    BoxAnswerer answers({"OK"});
    Command(w, IDM_DIR_DELETE);
    ASSERT_EQ(answers.Seen().size(), 1u);
  }
  // A file holding its own name and an old date, deleted through a
  // directory window on its directory.
  void MakeAndDelete(const std::string& dir, const std::string& name) {
    WriteFileText(dir + "\\" + name, name + " inside");
    SetDate(dir + "\\" + name);
    HWND w = Open(dirTool_, false, dir);
    DeleteThrough(w, name);
    SendMessageA(w, WM_CLOSE, 0, 0);
    ASSERT_FALSE(Exists(dir + "\\" + name));
  }
  void DoubleClick(ToolHandle h) {
    RECT r = WinRect(h);
    Mouse(Win(h), WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{r.left + 5, r.top + 5});
  }
  // The Trash's dialog, Restore Files, then `work` in the restore dialog
  // before `button`; further answers for the boxes after it.
  std::vector<BoxSeen> Restore(BoxWork work, const std::string& button,
                               std::vector<std::string> more = {}) {
    std::vector<std::string> answers = {"Restore Files", button};
    answers.insert(answers.end(), more.begin(), more.end());
    std::vector<BoxWork> works = {nullptr, work};
    BoxAnswerer answerer(answers, works);
    RunTool(trash_, nullptr, POINT{3, 3});
    return answerer.Seen();
  }

  ToolHandle trash_ = 0, opt_ = 0;
  std::string trashDir_, one_, two_;
};

TEST_F(TrashIndexTest, KeptAcrossARestartTheTrashPutsFilesBackWithTheirDates) {
  // "Empty trash on exit" turned off in the general options, as a user does.
  int shown = -1;
  {
    BoxAnswerer answers({"OK"}, {[&](HWND box) {
                          shown = CheckState(box, IDC_GEN_EMPTYTRASH);
                          Click(box, IDC_GEN_EMPTYTRASH);
                        }});
    DoubleClick(opt_);
    ASSERT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(shown, BST_CHECKED);
  EXPECT_EQ(GetIni("EmptyTrashOnExit"), "0");

  // The windows name their directories as MS-DOS does, and so do origins.
  std::string one = DosPath(one_), two = DosPath(two_);
  MakeAndDelete(one_, "A.TXT");
  MakeAndDelete(two_, "B.TXT");
  std::string index = Index();
  EXPECT_NE(index.find("A.TXT\t" + one + "\\A.TXT\t"), std::string::npos) << index;
  EXPECT_NE(index.find("B.TXT\t" + two + "\\B.TXT\t"), std::string::npos) << index;
  // The index is hidden from windows on the trash.
  EXPECT_TRUE(GetFileAttributesA(InTrash("TRASH.IDX").c_str()) & FILE_ATTRIBUTE_HIDDEN);

  Shutdown();
  EXPECT_EQ(ReadFileText(InTrash("A.TXT")), "A.TXT inside");
  EXPECT_EQ(Index(), index);

  // The next run: what it knows, it reads from the disk. TWO has gone
  // meanwhile and comes back with its file.
  ASSERT_TRUE(RemoveDirectoryA(two_.c_str()));
  HWND w = Open(dirTool_, false, one_);
  ASSERT_EQ(Names(w), std::vector<std::string>{});
  std::vector<std::string> lines;
  auto seen = Restore(
      [&](HWND box) {
        lines = ListLines(box, IDC_RESTORE_LIST);
        Choose(box, "A.TXT");
        Choose(box, "B.TXT");
      },
      "Restore");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, "Restore Files");
  EXPECT_EQ(seen[1].buttons, (std::vector<std::string>{"Restore", "Cancel"}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 6), "A.TXT\t");
  EXPECT_NE(lines[0].find("\t" + one + "\\A.TXT"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\t" + two + "\\B.TXT"), std::string::npos) << lines[1];

  EXPECT_EQ(ReadFileText(one_ + "\\A.TXT"), "A.TXT inside");
  EXPECT_EQ(ReadFileText(two_ + "\\B.TXT"), "B.TXT inside");
  EXPECT_TRUE(HasOldDate(one_ + "\\A.TXT"));
  EXPECT_TRUE(HasOldDate(two_ + "\\B.TXT"));
  EXPECT_FALSE(Exists(InTrash("A.TXT")));
  EXPECT_FALSE(Exists(InTrash("B.TXT")));
  EXPECT_EQ(Index().find(".TXT"), std::string::npos) << Index();
  // The open window on ONE shows its file again.
  EXPECT_EQ(Names(w), std::vector<std::string>{"A.TXT"});
  // No directory window on the trash was opened: every origin was known.
  EXPECT_EQ(FindWindowA(kDirClass, DosPath(trashDir_).c_str()), nullptr);
}

TEST_F(TrashIndexTest, WithTheSettingOnExitEmptiesTrashAndIndexAndOffManagementWritesNone) {
  MakeAndDelete(one_, "A.TXT");
  ASSERT_TRUE(Exists(InTrash("TRASH.IDX")));
  Shutdown();
  EXPECT_FALSE(Exists(InTrash("A.TXT")));
  EXPECT_FALSE(Exists(InTrash("TRASH.IDX")));

  g_shell.settings = kTrashManagementOff;
  MakeAndDelete(one_, "C.TXT");
  EXPECT_FALSE(Exists(InTrash("C.TXT")));
  EXPECT_FALSE(Exists(InTrash("TRASH.IDX")));
}

TEST_F(TrashIndexTest, AFileEmptyTrashCannotDeleteKeepsItsOrigin) {
  WriteFileText(InTrash("A.TXT"), "a");
  WriteFileText(InTrash("RO.TXT"), "ro");
  std::vector<TrashEntry> entries;
  RecordTrashed(entries, "A.TXT", one_ + "\\A.TXT", "2026-01-02 03:04:05");
  RecordTrashed(entries, "RO.TXT", one_ + "\\RO.TXT", "2026-01-02 03:04:06");
  ASSERT_TRUE(WriteTrashIndex(trashDir_, entries));
  SetFileAttributesA(InTrash("RO.TXT").c_str(), FILE_ATTRIBUTE_READONLY);
  {
    BoxAnswerer answers({"OK"});
    EmptyTrash();
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  SetFileAttributesA(InTrash("RO.TXT").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(Exists(InTrash("A.TXT")));
  std::string index = Index();
  EXPECT_NE(index.find("RO.TXT\t" + one_ + "\\RO.TXT\t"), std::string::npos) << index;
  EXPECT_EQ(index.find("A.TXT"), std::string::npos) << index;
  DeleteFileA(InTrash("RO.TXT").c_str());
}

TEST_F(TrashIndexTest, ADamagedIndexLineLosesOnlyThatItem) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) WriteFileText(InTrash(name), name);
  WriteFileText(InTrash("TRASH.IDX"), "A.TXT\t" + one_ + "\\A.TXT\t2026-01-02 03:04:05\r\n" +
                                          "B.TXT\t" + one_ + "\\B.T\x01\x02\r\n" + "C.TXT\t" +
                                          two_ + "\\C.TXT\t2026-01-02 03:04:06\r\n");
  std::vector<std::string> lines;
  Restore([&](HWND box) { lines = ListLines(box, IDC_RESTORE_LIST); }, "Cancel");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "A.TXT\t2026-01-02 03:04:05\t" + one_ + "\\A.TXT");
  EXPECT_EQ(lines[1], "C.TXT\t2026-01-02 03:04:06\t" + two_ + "\\C.TXT");
  EXPECT_EQ(lines[2], "B.TXT\t(unknown)\t(unknown)");

  // Another delete writes the index again: the good lines stay, the damaged
  // one is gone.
  MakeAndDelete(one_, "D.TXT");
  std::string index = Index();
  EXPECT_NE(index.find("A.TXT\t" + one_ + "\\A.TXT\t2026-01-02 03:04:05\r\n"), std::string::npos);
  EXPECT_NE(index.find("C.TXT\t" + two_ + "\\C.TXT\t"), std::string::npos);
  EXPECT_NE(index.find("D.TXT\t" + DosPath(one_) + "\\D.TXT\t"), std::string::npos) << index;
  EXPECT_EQ(index.find("B.T"), std::string::npos) << index;

  // An item of unknown origin chosen: the trash directory's window opens.
  Restore([&](HWND box) { Choose(box, "B.TXT"); }, "Restore");
  HWND w = FindWindowA(kDirClass, nullptr);
  ASSERT_NE(w, nullptr);
  std::vector<std::string> names = Names(w);
  EXPECT_NE(std::find(names.begin(), names.end(), "B.TXT"), names.end());
}

TEST_F(TrashIndexTest, RestoreAsksBeforeOverwritingAndNoLeavesTheFileAlone) {
  MakeAndDelete(one_, "A.TXT");
  WriteFileText(one_ + "\\A.TXT", "made since");
  auto seen = Restore([&](HWND box) { Choose(box, "A.TXT"); }, "Restore", {"No"});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].caption, "Mavlen - Restore Files");
  EXPECT_EQ(seen[2].text, "File '" + DosPath(one_) + "\\A.TXT' exists. Overwrite it?");
  EXPECT_EQ(ReadFileText(one_ + "\\A.TXT"), "made since");
  EXPECT_EQ(ReadFileText(InTrash("A.TXT")), "A.TXT inside");
  EXPECT_NE(Index().find("A.TXT\t"), std::string::npos);

  seen = Restore([&](HWND box) { Choose(box, "A.TXT"); }, "Restore", {"Yes"});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(ReadFileText(one_ + "\\A.TXT"), "A.TXT inside");
  EXPECT_TRUE(HasOldDate(one_ + "\\A.TXT"));
  EXPECT_FALSE(Exists(InTrash("A.TXT")));
}

TEST_F(TrashIndexTest, ATrashedDirectoryGoesBackAsAWholeTreeOnItsDriveOrAnother) {
  FarDirectory away;
  for (const std::string& home : {one_, away.path()}) {
    SCOPED_TRACE(home);
    // A tree in the trash as a delete of a directory leaves it.
    CreateDirectoryA(InTrash("TREE").c_str(), nullptr);
    CreateDirectoryA(InTrash("TREE\\SUB").c_str(), nullptr);
    WriteFileText(InTrash("TREE\\SUB\\DEEP.TXT"), "deep");
    SetDate(InTrash("TREE\\SUB\\DEEP.TXT"));
    std::vector<TrashEntry> entries;
    RecordTrashed(entries, "TREE", home + "\\TREE", "2026-01-02 03:04:05");
    ASSERT_TRUE(WriteTrashIndex(trashDir_, entries));
    std::vector<std::string> lines;
    Restore(
        [&](HWND box) {
          lines = ListLines(box, IDC_RESTORE_LIST);
          Choose(box, "TREE");
        },
        "Restore");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 6), "TREE\\\t");
    EXPECT_EQ(ReadFileText(home + "\\TREE\\SUB\\DEEP.TXT"), "deep");
    EXPECT_TRUE(HasOldDate(home + "\\TREE\\SUB\\DEEP.TXT"));
    EXPECT_FALSE(Exists(InTrash("TREE")));
  }
}

TEST_F(TrashIndexTest, AToolsFileFromAnotherDriveGoesBackWithItsDate) {
  FarDirectory away;
  std::string file = away.path() + "\\NOTE.TXT";
  WriteFileText(file, "far note");
  SetDate(file);
  ToolHandle user = CreateTool(g_shell.instance, file.c_str(), "note", nullptr, nullptr,
                               static_cast<std::uint16_t>(ToolType::File), 0, top_, 900, 300, -1,
                               -1, -1, -1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(user, 0u);
  {
    BoxAnswerer answers({"Yes", "Yes"});
    RECT r = WinRect(trash_);
    RunTool(trash_, LockTool(user), POINT{r.left + 2, r.top + 2});
    ASSERT_EQ(answers.Seen().size(), 2u);
  }
  ASSERT_FALSE(Exists(file));
  EXPECT_TRUE(HasOldDate(InTrash("NOTE.TXT")));
  EXPECT_NE(Index().find("NOTE.TXT\t" + file + "\t"), std::string::npos) << Index();

  Restore([&](HWND box) { Choose(box, "NOTE.TXT"); }, "Restore");
  EXPECT_EQ(ReadFileText(file), "far note");
  EXPECT_TRUE(HasOldDate(file));
  EXPECT_FALSE(Exists(InTrash("NOTE.TXT")));
}

TEST_F(TrashIndexTest, AnIndexThatCannotBeReplacedStaysWhole) {
  WriteFileText(InTrash("A.TXT"), "a");
  std::vector<TrashEntry> entries;
  RecordTrashed(entries, "A.TXT", one_ + "\\A.TXT", "2026-01-02 03:04:05");
  ASSERT_TRUE(WriteTrashIndex(trashDir_, entries));
  std::string before = Index();
  // The new copy's place is taken: the old index must survive untouched.
  ASSERT_TRUE(CreateDirectoryA(InTrash("TRASH.$$$").c_str(), nullptr));
  RecordTrashed(entries, "A.TXT", two_ + "\\A.TXT", "2026-01-02 03:04:06");
  EXPECT_FALSE(WriteTrashIndex(trashDir_, entries));
  EXPECT_EQ(Index(), before);
  RemoveDirectoryA(InTrash("TRASH.$$$").c_str());
}

}  // namespace
