// Long work as a user meets it: the progress window that comes up after
// half a second, its Cancel pressed part way, and what is left on the disk
// and told afterwards.
#include "shell/core/progress.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <thread>

#include "shell/core/settings.h"
#include "shell/tree/treecache.h"
#include "shell/tree/treescan.h"
#include "shell/tree/treewnd.h"
#include "tests/win/dirwin_rig.h"
#include "tests/win/privatedrive.h"

namespace {

// The progress window of this process once it shows, waiting up to `ms`.
HWND WaitForProgressWindow(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    HWND w = FindWindowA(kProgressClass, nullptr);
    if (w && IsWindowVisible(w)) return w;
    Sleep(5);
  } while (GetTickCount() - start < ms);
  return nullptr;
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// What the window showed and whether Cancel could be pressed; the work
// goes on on the test's thread meanwhile.
struct Cancelled {
  bool shown = false;
  std::string what, count;
};

// Presses the progress window's Cancel the way its button takes a click.
Cancelled PressCancel(DWORD ms = 30000) {
  Cancelled c;
  HWND w = WaitForProgressWindow(ms);
  if (!w) return c;
  c.shown = true;
  c.what = ItemText(w, IDC_PROGRESS_WHAT);
  c.count = ItemText(w, IDC_PROGRESS_COUNT);
  PostMessageA(GetDlgItem(w, IDCANCEL), BM_CLICK, 0, 0);
  return c;
}

// The number a report or count starts its figures with ("1,204 of ...").
long FirstNumber(const std::string& text) {
  std::string digits;
  std::size_t i = text.find_first_of("0123456789");
  for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ',');
       ++i)
    if (text[i] != ',') digits += text[i];
  return digits.empty() ? -1 : std::strtol(digits.c_str(), nullptr, 10);
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do
    // Hidden: the trash's index of origins, beside the trashed files.
    if (!(fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)))
      names.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

// Counts the progress windows made on this thread while it lives.
class ProgressWindowWatch {
 public:
  ProgressWindowWatch() {
    made_ = 0;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~ProgressWindowWatch() { UnhookWindowsHookEx(hook_); }
  int made() const { return made_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND && HasClassName(reinterpret_cast<HWND>(wp))) ++made_;
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static bool HasClassName(HWND w) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    return lstrcmpiA(cls, kProgressClass) == 0;
  }
  static inline int made_ = 0;
  HHOOK hook_ = nullptr;
};

class ProgressTest : public DirWinTest {
 protected:
  // `n` files of a few kilobytes, each with bytes of its own.
  void MakeFiles(int n) {
    for (int i = 0; i < n; ++i) {
      char name[16];
      wsprintfA(name, "F%05d.DAT", i);
      std::string body(static_cast<std::size_t>(2000 + (i * 37) % 6000),
                       static_cast<char>('a' + i % 26));
      body.replace(0, 9, name);
      WriteFileText(dir_ + "\\" + name, body);
    }
  }
  // The Copy dialog of a window with every file selected, its destination
  // typed and OK pressed on another thread, as a user would.
  void CopyAllWithTheDialog(HWND w, const std::string& to) {
    SelectAllEntries(*DirWindowOf(w));
    DWORD pid = GetCurrentProcessId();
    std::thread user([pid, to] {
      HWND dialog = WaitForBox(pid, 15000);
      if (!dialog) return;
      // Once the dialog has offered the selection (its first messages
      // after WM_INITDIALOG are these).
      HWND from = GetDlgItem(dialog, IDC_FILE_FROM);
      for (int i = 0; i < 1000 && GetWindowTextLengthA(from) == 0; ++i) Sleep(10);
      SetDlgItemTextA(dialog, IDC_FILE_TO, to.c_str());
      PressButton(dialog, "OK");
    });
    Command(w, IDM_DIR_COPY);
    user.join();
  }
};

TEST_F(ProgressTest, ACopyCancelledPartWayLeavesWholeFilesAndTellsHowMany) {
  constexpr int kFiles = 3000;
  MakeFiles(kFiles);
  std::string target = temp_ / "TARGET";
  CreateDirectoryA(target.c_str(), nullptr);
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);

  Cancelled pressed;
  BoxSeen report;
  DWORD pid = GetCurrentProcessId();
  std::thread user([&] {
    pressed = PressCancel();
    if (!pressed.shown) return;
    // The report comes once the file under way is done; the Copy dialog
    // is still up beneath it.
    HWND copyDialog = FindBoxOfProcess(pid);
    HWND box = WaitForBox(pid, 30000, {copyDialog});
    if (!box) return;
    report = ReadBox(box);
    PressButton(box, "OK");
  });
  CopyAllWithTheDialog(w, target);
  user.join();

  ASSERT_TRUE(pressed.shown) << "no progress window came up";
  EXPECT_EQ(pressed.what.rfind("Copying F", 0), 0u) << pressed.what;
  EXPECT_NE(pressed.count.find(" of 3,000 files"), std::string::npos) << pressed.count;
  EXPECT_EQ(report.caption, "Mavlen");
  const long copied = FirstNumber(report.text);
  EXPECT_EQ(report.text,
            "Copied " + GroupDigits(static_cast<std::uint64_t>(copied)) + " of 3,000 files.");
  std::vector<std::string> there = FilesIn(target);
  EXPECT_EQ(static_cast<long>(there.size()), copied);
  EXPECT_GT(copied, 0);
  EXPECT_LT(copied, kFiles) << "the copy was not stopped";
  for (const std::string& name : there)
    ASSERT_EQ(ReadFileText(target + "\\" + name), ReadFileText(dir_ + "\\" + name)) << name;
  // The shell's windows take input again.
  EXPECT_TRUE(IsWindowEnabled(w));
  EXPECT_TRUE(IsWindowEnabled(Win(dirTool_)));
}

TEST_F(ProgressTest, ADragCancelledPartWayShowsTheFilesCopiedInTheTargetWindow) {
  constexpr int kFiles = 3000;
  MakeFiles(kFiles);
  std::string target = temp_ / "TARGET";
  CreateDirectoryA(target.c_str(), nullptr);
  HWND src = Open(dirTool_);
  ASSERT_NE(src, nullptr);
  SetWindowPos(src, nullptr, 0, 0, 420, 300, SWP_NOZORDER);
  HWND dst = Open(dirTool_, false, target);
  ASSERT_NE(dst, nullptr);
  SetWindowPos(dst, nullptr, 440, 0, 420, 300, SWP_NOZORDER);
  SelectAllEntries(*DirWindowOf(src));

  Cancelled pressed;
  BoxSeen confirm, report;
  DWORD pid = GetCurrentProcessId();
  std::thread user([&] {
    HWND box = WaitForBox(pid, 15000);
    if (!box) return;
    confirm = ReadBox(box);
    PressButton(box, "OK");
    pressed = PressCancel();
    if (!pressed.shown) return;
    HWND done = WaitForBox(pid, 30000, {box});
    if (!done) return;
    report = ReadBox(done);
    PressButton(done, "OK");
  });
  // Pressed on the empty top row, which keeps the selection, and let go
  // over the other window: the user's own mouse.
  RECT r{};
  GetWindowRect(src, &r);
  POINT top{r.left + 60, r.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 10};
  POINT target_middle{(440 + 860) / 2, 150};
  Input(MOUSEEVENTF_LEFTDOWN, top);
  PumpFor(100);
  Input(0, POINT{top.x + 100, top.y + 40});
  PumpFor(100);
  Input(0, target_middle);
  PumpFor(100);
  Input(MOUSEEVENTF_LEFTUP, target_middle);
  PumpFor(200);
  user.join();

  EXPECT_EQ(confirm.caption, "PLEASE CONFIRM");
  ASSERT_TRUE(pressed.shown) << "no progress window came up";
  const long copied = FirstNumber(report.text);
  EXPECT_EQ(report.text,
            "Copied " + GroupDigits(static_cast<std::uint64_t>(copied)) + " of 3,000 files.");
  EXPECT_GT(copied, 0);
  EXPECT_LT(copied, kFiles);
  // Both windows as the user sees them now: the target read again.
  EXPECT_EQ(static_cast<long>(Names(dst).size()), copied);
  EXPECT_EQ(Names(src).size(), static_cast<std::size_t>(kFiles));
  for (const std::string& name : FilesIn(target))
    ASSERT_EQ(ReadFileText(target + "\\" + name), ReadFileText(dir_ + "\\" + name)) << name;
}

TEST_F(ProgressTest, ADeleteCancelledPartWayTellsHowManyWentToTheTrash) {
  constexpr int kFiles = 3000;
  MakeFiles(kFiles);
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  SelectAllEntries(*DirWindowOf(w));
  Cancelled pressed;
  BoxSeen report;
  DWORD pid = GetCurrentProcessId();
  std::thread user([&] {
    HWND dialog = WaitForBox(pid, 15000);
    if (!dialog) return;
    HWND names = GetDlgItem(dialog, IDC_FILE_NAMES);
    for (int i = 0; i < 1000 && GetWindowTextLengthA(names) == 0; ++i) Sleep(10);
    PressButton(dialog, "OK");
    pressed = PressCancel();
    if (!pressed.shown) return;
    HWND box = WaitForBox(pid, 30000, {dialog});
    if (!box) return;
    report = ReadBox(box);
    PressButton(box, "OK");
  });
  Command(w, IDM_DIR_DELETE);
  user.join();
  ASSERT_TRUE(pressed.shown) << "no progress window came up";
  EXPECT_EQ(pressed.what.rfind("Deleting F", 0), 0u) << pressed.what;
  const long deleted = FirstNumber(report.text);
  EXPECT_EQ(report.text,
            "Deleted " + GroupDigits(static_cast<std::uint64_t>(deleted)) + " of 3,000 files.");
  EXPECT_GT(deleted, 0);
  EXPECT_EQ(static_cast<long>(FilesIn(dir_).size()), kFiles - deleted);
  EXPECT_EQ(static_cast<long>(FilesIn(GetTrashDir()).size()), deleted);
  EXPECT_EQ(static_cast<long>(Names(w).size()), kFiles - deleted);  // the window read again
}

TEST_F(ProgressTest, AQuickCopyShowsNoProgressWindow) {
  MakeFile("ONE.TXT", 100);
  std::string target = temp_ / "TARGET";
  CreateDirectoryA(target.c_str(), nullptr);
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  ProgressWindowWatch watch;
  CopyAllWithTheDialog(w, target);
  EXPECT_EQ(ReadFileText(target + "\\ONE.TXT"), std::string(100, 'x'));
  EXPECT_EQ(watch.made(), 0);
}

TEST_F(ProgressTest, ClosingTheShellDuringACopyStopsItAndThenEndsTheShell) {
  constexpr int kFiles = 3000;
  MakeFiles(kFiles);
  std::string target = temp_ / "TARGET";
  CreateDirectoryA(target.c_str(), nullptr);
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  HWND shell = g_shell.mainWindow;
  bool shown = false;
  std::vector<BoxSeen> boxes;
  DWORD pid = GetCurrentProcessId();
  std::thread user([&] {
    shown = WaitForProgressWindow(30000) != nullptr;
    if (!shown) return;
    // As the session's end or another program would close it.
    PostMessageA(shell, WM_CLOSE, 0, 0);
    HWND copyDialog = FindBoxOfProcess(pid);
    if (HWND box = WaitForBox(pid, 1500, {copyDialog})) {
      boxes.push_back(ReadBox(box));
      PressButton(box, "OK");
    }
  });
  CopyAllWithTheDialog(w, target);
  user.join();
  ASSERT_TRUE(shown) << "no progress window came up";
  EXPECT_TRUE(boxes.empty()) << "a report held up the end: " << boxes[0].text;
  const std::size_t copied = FilesIn(target).size();
  EXPECT_LT(copied, static_cast<std::size_t>(kFiles)) << "the copy ran to its end";
  for (const std::string& name : FilesIn(target))
    ASSERT_EQ(ReadFileText(target + "\\" + name), ReadFileText(dir_ + "\\" + name)) << name;
  // The close held back comes once the work has stopped.
  PumpFor(300);
  EXPECT_FALSE(IsWindow(shell));
  DrainMessages();
}

// The contract that work nested in other work relies on (a tree copy
// inside a file command): the inner scope counts in the outer one and has
// no window of its own; a message held back comes once the outer one ends.
TEST_F(ProgressTest, AScopeInsideAnotherJoinsItAndAHeldMessageComesAfterBoth) {
  constexpr UINT kHeld = WM_APP + 25;
  HWND probe = Win(dirTool_);
  EXPECT_FALSE(PostponeWhileBusy(probe, kHeld, false)) << "nothing to wait for";
  {
    ProgressScope outer(nullptr, ProgressWork::Copy, 2);
    EXPECT_TRUE(ProgressBusy());
    EXPECT_TRUE(ProgressStep("A.TXT"));
    {
      ProgressScope inner(nullptr, ProgressWork::Copy, 7);
      EXPECT_TRUE(ProgressStep("B.TXT"));
      EXPECT_EQ(inner.Done(), 2u);
    }
    EXPECT_TRUE(ProgressBusy());
    EXPECT_EQ(outer.Done(), 2u);
    EXPECT_TRUE(PostponeWhileBusy(probe, kHeld, false));
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, probe, kHeld, kHeld, PM_NOREMOVE));
  }
  EXPECT_FALSE(ProgressBusy());
  MSG m;
  EXPECT_TRUE(PeekMessageA(&m, probe, kHeld, kHeld, PM_REMOVE));
  EXPECT_TRUE(ProgressStep("C.TXT")) << "with no work under way every step goes on";
}

// A drive of its own whose tree takes a while to read.
class ProgressTreeTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    root_ = temp_ / "DRIVE";
    for (const char* d : {"", "\\WINDOWS", "\\DOS", "\\WINDOWS\\SYSTEM"})
      ASSERT_TRUE(CreateDirectoryA((root_ + d).c_str(), nullptr)) << d;
    drive_ = std::make_unique<PrivateDrive>(root_);
    ASSERT_NE(drive_->letter(), 0) << "no drive letter could be mapped";
    tool_ = Make(ToolType::Tree, "Tree", MakeDesk("Top", 1, 10, 10), 900, 10, 0, Root().c_str());
    DeleteFileA(TreeCachePath(drive_->drive()).c_str());
  }
  void TearDown() override {
    if (HWND w = FindWindowA(kTreeClass, nullptr)) SendMessageA(w, WM_CLOSE, 0, 0);
    SetCurrentDirectoryA("C:\\");
    drive_.reset();
    ToolTest::TearDown();
  }
  std::string Root() const { return std::string(1, drive_->letter()) + ":\\"; }
  // 101 directories for each `tops`: a second or more to scan at 100.
  void MakeManyDirectories(int tops = 100) {
    for (int i = 0; i < tops; ++i) {
      std::string top = root_ + "\\D" + std::to_string(i);
      CreateDirectoryA(top.c_str(), nullptr);
      for (int j = 0; j < 100; ++j)
        CreateDirectoryA((top + "\\S" + std::to_string(j)).c_str(), nullptr);
    }
  }
  bool HasCache() const {
    return GetFileAttributesA(TreeCachePath(drive_->drive()).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  HWND OpenTree() {
    EXPECT_EQ(EnterDir(Root()), 1);
    return OpenTreeWindow(Win(tool_), 0, 0, 300, 400);
  }

  std::string root_;
  std::unique_ptr<PrivateDrive> drive_;
  ToolHandle tool_;
};

TEST_F(ProgressTreeTest, ACancelledScanOpensNoWindowAndWritesNoCache) {
  MakeManyDirectories(150);
  Cancelled pressed;
  std::vector<BoxSeen> boxes;
  DWORD pid = GetCurrentProcessId();
  std::thread user([&] {
    pressed = PressCancel();
    // Nothing to tell after a cancel: a box here would be a fault.
    if (HWND box = WaitForBox(pid, 1500)) {
      boxes.push_back(ReadBox(box));
      PressButton(box, "OK");
    }
  });
  HWND w = OpenTree();
  user.join();
  ASSERT_TRUE(pressed.shown) << "no progress window came up";
  EXPECT_EQ(pressed.what.rfind("Reading " + Root(), 0), 0u) << pressed.what;
  EXPECT_NE(pressed.count.find(" directories"), std::string::npos) << pressed.count;
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(FindWindowA(kTreeClass, nullptr), nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_FALSE(HasCache());
  EXPECT_EQ(FindWindowA(kProgressClass, nullptr), nullptr);
}

TEST_F(ProgressTreeTest, ACancelledReloadKeepsTheTreeShownAndItsCache) {
  HWND w = OpenTree();
  ASSERT_NE(w, nullptr);
  const std::size_t before = TreeWindowOf(w)->tree.lines.size();
  EXPECT_EQ(before, 4u);  // the root, DOS, WINDOWS and SYSTEM
  // A drive read once goes faster the second time.
  MakeManyDirectories(200);
  Cancelled pressed;
  std::thread user([&] { pressed = PressCancel(); });
  SendMessageA(w, WM_COMMAND, IDM_TREE_RELOAD, 0);
  user.join();
  ASSERT_TRUE(pressed.shown) << "no progress window came up";
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(TreeWindowOf(w)->tree.lines.size(), before);
  SendMessageA(w, WM_CLOSE, 0, 0);
  DirTree cached;
  ASSERT_EQ(LoadTreeCache(cached, drive_->drive()), 1);
  EXPECT_EQ(cached.count, 3) << "the cache holds the tree that was shown, not a part of the drive";
}

}  // namespace
