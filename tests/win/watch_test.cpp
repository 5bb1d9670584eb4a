// Windows that follow the changes other programs make: files made, renamed
// and deleted by another process come and go in an open directory window
// with the user's selection and cursor kept; a tree window takes a
// directory made by another process; a copy of 10,000 files into a watched
// directory costs a few re-reads; the trash's window follows too. A tree
// window's directories, which it looks at rather than holds, can be
// removed by other programs while it shows them. The other
// process is the platform's command interpreter, started as a user's
// program would be. Every wait is a bounded poll for what the user sees.
#include <algorithm>
#include <functional>
#include <memory>

#include "common/inikeys.h"
#include "shell/core/settings.h"
#include "shell/dirwin/watch.h"
#include "shell/tree/treewnd.h"
#include "tests/win/dirwin_rig.h"
#include "tests/win/privatedrive.h"

namespace {

// Runs a command line in another process (cmd.exe /c) and waits for it.
void OtherProcess(const std::string& command) {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  std::string line = std::string("\"") + system + "\\cmd.exe\" /c " + command;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &si, &pi))
      << line;
  ASSERT_NE(pi.hProcess, nullptr);
  // The shell's messages run meanwhile, as they do while a user works.
  while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 180000, QS_ALLINPUT) ==
         WAIT_OBJECT_0 + 1) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

// Pumps the shell's messages until `seen` holds, for at most `ms`.
bool SeenWithin(DWORD ms, const std::function<bool()>& seen) {
  DWORD start = GetTickCount();
  while (!seen()) {
    if (GetTickCount() - start > ms) return false;
    PumpFor(20);
  }
  return true;
}

int ReReads(HWND w) { return static_cast<int>(SendMessageA(w, WM_DIRREREADS, 0, 0)); }

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class WatchTest : public DirWinTest {
 protected:
  // The names of the selected entries and of the cursor's.
  static std::vector<std::string> SelectedNames(HWND w) {
    std::vector<std::string> names, all = Names(w);
    for (int i : Selected(w)) names.push_back(all[static_cast<std::size_t>(i)]);
    return names;
  }
  static std::string CursorName(HWND w) {
    DirWindow* dw = DirWindowOf(w);
    if (!dw || dw->cursor == 0) return "";
    std::vector<std::string> all = Names(w);
    return all[static_cast<std::size_t>(dw->cursor - 1)];
  }
  static void ClickRow(HWND w, int row, WPARAM keys = 0) {
    POINT p{3 * g_shell.charWidth, row * g_shell.lineHeight + g_shell.lineHeight / 2};
    ClientToScreen(w, &p);
    Mouse(w, WM_LBUTTONDOWN, keys | MK_LBUTTON, p);
    Mouse(w, WM_LBUTTONUP, keys, p);
  }
};

TEST_F(WatchTest, FilesMadeRenamedAndDeletedByAnotherProgramComeAndGoWithTheSelectionKept) {
  for (const char* n : {"A.TXT", "B.TXT", "D.TXT", "F.TXT"}) MakeFile(n, 10);
  HWND w = Open(dirTool_);
  ASSERT_TRUE(w);
  EXPECT_EQ(WatchedDirectoryCount(), 1);
  // B and F selected, the cursor on F (rows count from 1 under the empty top row).
  ClickRow(w, 2);
  ClickRow(w, 4, MK_CONTROL);
  ASSERT_EQ(SelectedNames(w), (std::vector<std::string>{"B.TXT", "F.TXT"}));
  ASSERT_EQ(CursorName(w), "F.TXT");

  OtherProcess("echo made> " + dir_ + "\\C.TXT");
  ASSERT_TRUE(SeenWithin(5000, [&] { return Has(Names(w), "C.TXT"); })) << "made";
  EXPECT_EQ(Names(w), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT", "D.TXT", "F.TXT"}));
  EXPECT_EQ(SelectedNames(w), (std::vector<std::string>{"B.TXT", "F.TXT"}));
  EXPECT_EQ(CursorName(w), "F.TXT");

  OtherProcess("ren " + dir_ + "\\C.TXT E.TXT");
  ASSERT_TRUE(SeenWithin(5000, [&] { return Has(Names(w), "E.TXT") && !Has(Names(w), "C.TXT"); }))
      << "renamed";
  EXPECT_EQ(SelectedNames(w), (std::vector<std::string>{"B.TXT", "F.TXT"}));

  // Files before the cursor and a selected one go: the rest stays chosen.
  OtherProcess("del " + dir_ + "\\E.TXT " + dir_ + "\\A.TXT " + dir_ + "\\B.TXT");
  ASSERT_TRUE(SeenWithin(5000, [&] { return Names(w).size() == 2; })) << "deleted";
  EXPECT_EQ(Names(w), (std::vector<std::string>{"D.TXT", "F.TXT"}));
  EXPECT_EQ(SelectedNames(w), (std::vector<std::string>{"F.TXT"}));
  EXPECT_EQ(CursorName(w), "F.TXT");
  // What the user sees: the lines painted are the list's.
  EXPECT_GT(BlackPixels(w, 2 * g_shell.lineHeight), 0) << "F.TXT painted selected";
  EXPECT_GE(ReReads(w), 3);

  // Closing the window ends its watch.
  SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_EQ(WatchedDirectoryCount(), 0);
}

TEST_F(WatchTest, AWindowMovedToAnotherDirectoryWatchesThatOne) {
  std::string other = temp_ / "OTHER";
  ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
  HWND w = Open(dirTool_);
  ASSERT_TRUE(w);
  ASSERT_EQ(SetDirWindowPath(w, DosPath(other)), 1);
  EXPECT_EQ(WatchedDirectoryCount(), 1);
  OtherProcess("echo x> " + dir_ + "\\OLD.TXT");
  OtherProcess("echo x> " + other + "\\NEW.TXT");
  ASSERT_TRUE(SeenWithin(5000, [&] { return Has(Names(w), "NEW.TXT"); }));
  PumpFor(600);
  // The change in the directory it left cost no read.
  EXPECT_EQ(ReReads(w), 1);
  EXPECT_EQ(Names(w), (std::vector<std::string>{"NEW.TXT"}));
}

TEST_F(WatchTest, WithWatchDirsOffNothingIsWatched) {
  ASSERT_EQ(WriteSetting(ini::kWatchDirs, "0"), 1);
  HWND w = Open(dirTool_);
  ASSERT_TRUE(w);
  EXPECT_EQ(WatchedDirectoryCount(), 0);
  EXPECT_EQ(DirWindowOf(w)->watchCookie, 0u);
}

TEST_F(WatchTest, ChangesTheShellsOwnCommandReadsAfterwardAreNotReadAgain) {
  HWND w = Open(dirTool_);
  ASSERT_TRUE(w);
  // A file command of the shell works for a while without a message
  // running, and then reads the window again.
  for (int i = 0; i < 20; ++i) MakeFile("OWN" + std::to_string(i) + ".TXT", 5);
  Sleep(300);
  RefreshDirWindow(w);
  ASSERT_EQ(Names(w).size(), 20u);
  PumpFor(800);
  EXPECT_EQ(ReReads(w), 0);
}

TEST_F(WatchTest, ACopyOfTenThousandFilesByAnotherProgramCostsAFewReReads) {
  std::string from = temp_ / "FROM";
  ASSERT_TRUE(CreateDirectoryA(from.c_str(), nullptr));
  constexpr int kFiles = 10000;
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    wsprintfA(name, "F%05d.DAT", i);
    HANDLE h = CreateFileA((from + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    CloseHandle(h);
  }
  HWND w = Open(dirTool_);
  ASSERT_TRUE(w);
  DWORD start = GetTickCount();
  OtherProcess("copy " + from + "\\*.DAT " + dir_ + " >NUL");
  DWORD took = GetTickCount() - start;
  ASSERT_TRUE(SeenWithin(10000, [&] { return DirWindowOf(w)->count == kFiles; }))
      << DirWindowOf(w)->count;
  PumpFor(500);  // nothing more is read once the copy has settled
  const int reads = ReReads(w);
  printf("[ info ] %d files copied by another process in %lu ms: %d re-reads\n", kFiles,
         static_cast<unsigned long>(took), reads);
  EXPECT_GE(reads, 1);
  EXPECT_LE(reads, 10);
}

TEST_F(WatchTest, TheTrashWindowFollowsItsDirectory) {
  std::string trash = GetTrashDir();
  ASSERT_FALSE(trash.empty());
  HWND w = Open(dirTool_, false, trash);
  ASSERT_TRUE(w);
  OtherProcess("echo gone> \"" + trash + "\\THROWN.TXT\"");
  EXPECT_TRUE(SeenWithin(5000, [&] { return Has(Names(w), "THROWN.TXT"); }));
  OtherProcess("del \"" + trash + "\\THROWN.TXT\"");
  EXPECT_TRUE(SeenWithin(5000, [&] { return !Has(Names(w), "THROWN.TXT"); }));
}

class TreeWatchTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    root_ = temp_ / "DRIVE";
    for (const char* d : {"", "\\DOS", "\\WINDOWS", "\\WINDOWS\\SYSTEM"})
      ASSERT_TRUE(CreateDirectoryA((root_ + d).c_str(), nullptr)) << d;
    drive_ = std::make_unique<PrivateDrive>(root_);
    ASSERT_NE(drive_->letter(), 0) << "no drive letter could be mapped";
    top_ = MakeDesk("Top", 1, 10, 10);
    tool_ = Make(ToolType::Tree, "Tree", top_, 900, 10, 0, Root().c_str());
  }
  void TearDown() override {
    if (IsWindow(w_)) SendMessageA(w_, WM_CLOSE, 0, 0);
    SetCurrentDirectoryA("C:\\");
    drive_.reset();
    ToolTest::TearDown();
  }
  std::string Root() const { return std::string(1, drive_->letter()) + ":\\"; }
  HWND Open() {
    EXPECT_EQ(EnterDir(Root()), 1);
    w_ = OpenTreeWindow(Win(tool_), 0, 0, 300, 400);
    return w_;
  }
  int LineOf(const char* name) const {
    const DirTree& t = TreeWindowOf(w_)->tree;
    for (size_t i = 0; i < t.lines.size(); ++i)
      if (NodeName(t.nodes[t.lines[i]]) == name) return static_cast<int>(i);
    return -1;
  }
  std::string SelectedName() const {
    const DirTree& t = TreeWindowOf(w_)->tree;
    return std::string(NodeName(t.nodes[static_cast<std::size_t>(NodeOfLine(t, t.selected))]));
  }

  std::string root_;
  std::unique_ptr<PrivateDrive> drive_;
  DeskId top_ = 0;
  ToolHandle tool_ = 0;
  HWND w_ = nullptr;
};

TEST_F(TreeWatchTest, ADirectoryMadeAndRemovedByAnotherProgramComesAndGoesAndIsCached) {
  ASSERT_TRUE(Open());
  ASSERT_GE(LineOf("SYSTEM"), 0);
  TreeWindowOf(w_)->tree.selected = LineOf("SYSTEM");
  PumpFor(100);

  OtherProcess("mkdir " + Root() + "DOS\\NEWDIR");
  ASSERT_TRUE(SeenWithin(5000, [&] { return LineOf("NEWDIR") >= 0; }));
  EXPECT_EQ(LineOf("NEWDIR"), LineOf("DOS") + 1);
  // The highlight moved down with its directory.
  EXPECT_EQ(SelectedName(), "SYSTEM");
  EXPECT_GE(SendMessageA(w_, WM_DIRREREADS, 0, 0), 1);

  // A directory shown, and the highlighted one below it, go: the highlight
  // climbs to what is left.
  OtherProcess("rmdir /s /q " + Root() + "WINDOWS");
  ASSERT_TRUE(SeenWithin(5000, [&] { return LineOf("WINDOWS") < 0; }))
      << GetFileAttributesA((Root() + "WINDOWS").c_str());
  EXPECT_EQ(LineOf("SYSTEM"), -1);
  EXPECT_EQ(SelectedName(), std::string(1, drive_->letter()) + ":\\");

  // The tree as it now is goes into the cache, and opens from it again.
  SendMessageA(w_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Open());
  EXPECT_GE(LineOf("NEWDIR"), 0);
  EXPECT_EQ(LineOf("WINDOWS"), -1);
  EXPECT_EQ(TreeWindowOf(w_)->tree.count, 2);
}

}  // namespace
