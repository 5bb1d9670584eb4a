// Files dropped on the shell by other programs, both ways they come: the
// classic WM_DROPFILES with a drop handle posted by another thread, and a
// real drag of the platform's drag-and-drop objects driven by real mouse
// input. What the user sees: the program started with the file, the file in
// the trash, the tools made, the file copied or moved.
#include <ole2.h>
#include <shellapi.h>

#include <cstring>
#include <functional>
#include <thread>

#include "shell/core/dropfiles.h"
#include "shell/core/settings.h"
#include "shell/dirwin/dragout.h"
#include "shell/tools/trash.h"
#include "shell/tree/treewnd.h"
#include "tests/win/dirwin_rig.h"
#include "tests/win/privatedrive.h"

namespace {

enum class Way { Message, Drag };
const char* Name(Way w) { return w == Way::Message ? "WM_DROPFILES" : "drag"; }

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A path as a user tool keeps it with long names off.
std::string Upper(std::string s) {
  CharUpperBuffA(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

// Runs the thread's messages until `done` holds or `ms` pass.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(10);
  }
  return true;
}


// The drop handle a program of the era builds: a moveable global block
// holding DROPFILES and the names, the point in the target's client area.
HGLOBAL MakeDropHandle(const std::vector<std::string>& files, POINT client) {
  std::vector<std::uint8_t> block = BuildDropFilesBlock(files, client.x, client.y);
  HGLOBAL g = GlobalAlloc(GHND, block.size());
  if (!g) return nullptr;
  std::memcpy(GlobalLock(g), block.data(), block.size());
  GlobalUnlock(g);
  return g;
}

// --- a drag source of our own, as another program's --------------------------

// The file list in wide names, as a program of today drags it.
IDataObject* FileData(const std::vector<std::string>& files) {
  std::vector<std::u16string> wide;
  for (const std::string& f : files) wide.emplace_back(f.begin(), f.end());
  return MakeFileListData(BuildDropFilesBlock(wide, 0, 0));
}


class OutsideDropTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    g_shell.settings = 0;
    src_ = temp_ / "SRC";
    CreateDirectoryA(src_.c_str(), nullptr);
    // Where the drags begin: the source program's window, in a corner
    // clear of the shell's windows.
    source_ =
        CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "source", WS_POPUP | WS_VISIBLE | WS_BORDER,
                        940, 680, 80, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(source_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(source_);
    g_shell.settings = 0;
    DirWinTest::TearDown();
  }

  std::string src_;
  HWND source_ = nullptr;

  std::string Source(const std::string& name) {
    std::string path = src_ + "\\" + name;
    WriteFileText(path, "text of " + name);
    return path;
  }

  // Drops the files on the window at the screen point, as the way does it.
  // The effect a drag ended with (for a message: DROPEFFECT_COPY).
  DWORD Deliver(Way way, HWND target, POINT screen, const std::vector<std::string>& files,
                DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
    if (way == Way::Message) {
      POINT client = screen;
      ScreenToClient(target, &client);
      // Posted by another thread, as another program's would come.
      std::thread sender([&] {
        PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropHandle(files, client)),
                     0);
      });
      sender.join();
      return DROPEFFECT_COPY;
    }
    // The user presses the button on the file in the source's window, then
    // the drag moves the mouse over the target and lets go there.
    RECT from{};
    GetWindowRect(source_, &from);
    POINT start{(from.left + from.right) / 2, (from.top + from.bottom) / 2};
    SetForegroundWindow(source_);
    SetFocus(source_);
    Input(0, start);
    Input(MOUSEEVENTF_LEFTDOWN);
    PumpFor(100);
    std::thread hand([=] {
      Sleep(300);
      for (int i = 1; i <= 6; ++i) {
        Input(0, POINT{start.x + (screen.x - start.x) * i / 6,
                       start.y + (screen.y - start.y) * i / 6});
        Sleep(80);
      }
      Sleep(300);
      Input(MOUSEEVENTF_LEFTUP);
      Sleep(100);
    });
    IDataObject* data = FileData(files);
    ButtonDropSource source(MK_LBUTTON);
    DWORD effect = DROPEFFECT_NONE;
    HRESULT hr = DoDragDrop(data, &source, allowed, &effect);
    hand.join();
    data->Release();
    EXPECT_EQ(hr, DRAGDROP_S_DROP) << "the drag ended without a drop";
    return effect;
  }
};

const Way kWays[] = {Way::Message, Way::Drag};

TEST_F(OutsideDropTest, AUserToolRunsWithTheFirstDroppedFile) {
  std::string out = temp_ / "probe.out";
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", out.c_str());
  std::string probe = temp_ / "PROBE.EXE";
  ASSERT_TRUE(CopyFileA(LAUNCHPROBE_EXE, probe.c_str(), FALSE));
  ToolHandle user = CreateTool(g_shell.instance, probe.c_str(), "probe", nullptr, "-x %1",
                               static_cast<std::uint16_t>(ToolType::File), 0, top_, 300, 300, -1,
                               -1, -1, -1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(user, 0u);
  for (Way way : kWays) {
    std::string first = Source(std::string("FIRST") + (way == Way::Drag ? "D" : "M") + ".TXT");
    std::string second = Source("SECOND.TXT");
    RECT r = WinRect(user);
    DWORD effect = Deliver(way, Win(user), POINT{r.left + 10, r.top + 20}, {first, second});
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << Name(way);
    std::string report;
    PumpUntil([&] { return !(report = TakeProbeReport(out, 0)).empty(); }, 10000);
    EXPECT_EQ(report.substr(0, report.find('\n')), "-x " + first) << Name(way);
    EXPECT_TRUE(Exists(first) && Exists(second)) << Name(way);
  }
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
}

TEST_F(OutsideDropTest, TheTrashDeletesTheFilesThroughTheTrashDirectory) {
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 300, 300);
  std::string trashDir = GetTrashDir();
  for (Way way : kWays) {
    std::string gone = Source(std::string("GONE") + (way == Way::Drag ? "D" : "M") + ".TXT");
    std::string kept = Source(std::string("KEPT") + (way == Way::Drag ? "D" : "M") + ".TXT");
    RECT r = WinRect(trash);
    BoxAnswerer boxes({"Yes", "No"});
    Deliver(way, Win(trash), POINT{r.left + 10, r.top + 20}, {gone, kept});
    PumpUntil([&] { return !Exists(gone); });
    std::vector<BoxSeen> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 2u) << Name(way);
    EXPECT_EQ(seen[0].text, "Remove file, '" + gone + "', too?") << Name(way);
    EXPECT_EQ(seen[1].text, "Remove file, '" + kept + "', too?") << Name(way);
    EXPECT_FALSE(Exists(gone)) << Name(way);
    EXPECT_EQ(ReadFileText(trashDir + "\\" + gone.substr(src_.size() + 1)),
              "text of " + gone.substr(src_.size() + 1))
        << Name(way);
    EXPECT_TRUE(Exists(kept)) << Name(way);
  }
}

TEST_F(OutsideDropTest, ADeskToolGetsAUserToolForEachFile) {
  DeskId drawer = MakeDesk("Drawer", top_, 300, 300);
  ToolHandle deskTool = DeskToolOf(drawer);
  for (Way way : kWays) {
    std::string a = Source(std::string("A") + (way == Way::Drag ? "D" : "M") + ".DOC");
    std::string b = Source(std::string("B") + (way == Way::Drag ? "D" : "M") + ".DOC");
    RECT r = WinRect(deskTool);
    Deliver(way, Win(deskTool), POINT{r.left + 10, r.top + 20}, {a, b});
    auto programs = [&] {
      std::vector<std::string> list;
      for (ToolHandle h : DeskToolList(drawer))
        if (IsType(*LockTool(h), ToolType::File)) list.push_back(LockTool(h)->program);
      return list;
    };
    PumpUntil([&] { return programs().size() >= (way == Way::Message ? 2u : 4u); });
    std::vector<std::string> made = programs();
    EXPECT_NE(std::find(made.begin(), made.end(), Upper(a)), made.end()) << Name(way);
    EXPECT_NE(std::find(made.begin(), made.end(), Upper(b)), made.end()) << Name(way);
    EXPECT_TRUE(StateIs(kModified));
  }
}

TEST_F(OutsideDropTest, TheMainWindowMakesUserToolsOnTheTopDesk) {
  ShowWindow(g_shell.mainWindow, SW_SHOWMINNOACTIVE);
  for (Way way : kWays) {
    std::string a = Source(std::string("MAIN") + (way == Way::Drag ? "D" : "M") + ".TXT");
    RECT r{};
    GetWindowRect(g_shell.mainWindow, &r);
    Deliver(way, g_shell.mainWindow, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {a});
    auto onTop = [&] {
      for (ToolHandle h : DeskToolList(kTopDesk))
        if (LockTool(h)->program == Upper(a)) return true;
      return false;
    };
    EXPECT_TRUE(PumpUntil(onTop)) << Name(way);
  }
}

TEST_F(OutsideDropTest, ADirToolTakesACopyAndLeavesTheFile) {
  for (Way way : kWays) {
    std::string name = std::string("COPY") + (way == Way::Drag ? "D" : "M") + ".TXT";
    std::string file = Source(name);
    RECT r = WinRect(dirTool_);
    DWORD effect = Deliver(way, Win(dirTool_), POINT{r.left + 10, r.top + 20}, {file});
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << Name(way);
    EXPECT_TRUE(PumpUntil([&] { return Exists(dir_ + "\\" + name); })) << Name(way);
    EXPECT_EQ(ReadFileText(dir_ + "\\" + name), "text of " + name) << Name(way);
    EXPECT_TRUE(Exists(file)) << Name(way);
  }
}

TEST_F(OutsideDropTest, ADirectoryWindowCopiesAndMovesWhenTheDragAsks) {
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, HWND_TOP, 100, 100, 400, 300, SWP_SHOWWINDOW);
  PumpFor(100);
  // A source that offers to move only (a file manager's move drag) gets
  // the files moved; one that offers both gets them copied.
  struct Case {
    Way way;
    DWORD allowed;
    const char* name;
    bool moved;
  };
  const DWORD both = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  const Case cases[] = {{Way::Message, both, "MSG.TXT", false},
                        {Way::Drag, both, "DRAG.TXT", false},
                        {Way::Drag, DROPEFFECT_MOVE, "MOVED.TXT", true}};
  for (const Case& c : cases) {
    std::string file = Source(c.name);
    BoxAnswerer boxes({"OK"});
    DWORD effect = Deliver(c.way, w, POINT{250, 250}, {file}, c.allowed);
    EXPECT_EQ(effect, static_cast<DWORD>(c.moved ? DROPEFFECT_MOVE : DROPEFFECT_COPY)) << c.name;
    PumpUntil([&] { return Exists(dir_ + "\\" + c.name); });
    std::vector<BoxSeen> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].caption, "PLEASE CONFIRM");
    EXPECT_EQ(seen[0].text,
              std::string(c.moved ? "Move" : "Copy") + " 1 files to " + DirWindowPath(w) + "\\")
        << c.name;
    EXPECT_EQ(ReadFileText(dir_ + "\\" + c.name), std::string("text of ") + c.name) << c.name;
    EXPECT_EQ(Exists(file), !c.moved) << c.name;
    // The window lists what came in.
    PumpFor(200);
    std::vector<std::string> names = Names(w);
    EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << c.name;
  }
}

// A tree window takes the files into the directory on the line they are
// dropped on, not the selected one.
TEST_F(OutsideDropTest, ATreeWindowCopiesIntoTheDirectoryUnderTheDrop) {
  std::string root = temp_ / "DRIVE";
  for (const char* d : {"", "\\DOCS"}) ASSERT_TRUE(CreateDirectoryA((root + d).c_str(), nullptr));
  PrivateDrive drive(root);
  ASSERT_NE(drive.letter(), 0) << "no drive letter could be mapped";
  ToolHandle treeTool = Make(ToolType::Tree, "Tree", top_, 900, 10, 0, drive.root().c_str());
  ASSERT_EQ(EnterDir(drive.root()), 1);
  HWND w = OpenTreeWindow(Win(treeTool), 100, 100, 300, 300);
  ASSERT_NE(w, nullptr);
  PumpFor(300);
  // Line 0 is the root, selected; line 1 is DOCS.
  POINT docsLine{20, g_shell.lineHeight + g_shell.lineHeight / 2};
  ClientToScreen(w, &docsLine);
  for (Way way : kWays) {
    std::string name = std::string("TREE") + (way == Way::Drag ? "D" : "M") + ".TXT";
    std::string file = Source(name);
    BoxAnswerer boxes({"OK"});
    Deliver(way, w, docsLine, {file});
    std::string copy = drive.root() + "DOCS\\" + name;
    EXPECT_TRUE(PumpUntil([&] { return Exists(copy); })) << Name(way);
    std::vector<BoxSeen> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u) << Name(way);
    EXPECT_EQ(seen[0].text, "Copy 1 files to " + drive.root() + "DOCS\\") << Name(way);
    EXPECT_EQ(ReadFileText(copy), "text of " + name) << Name(way);
    EXPECT_FALSE(Exists(drive.root() + name)) << Name(way);
  }
  SendMessageA(w, WM_CLOSE, 0, 0);
  PumpFor(200);
  SetCurrentDirectoryA("C:\\");
}

TEST_F(OutsideDropTest, RefusedWindowsAndPathsDoNothing) {
  // The Copy tool takes no outside files: a drag over it gets no effect.
  ToolHandle copy = Make(ToolType::Copy, "Copy", top_, 300, 300);
  std::string file = Source("NOPE.TXT");
  RECT r = WinRect(copy);
  EXPECT_EQ(Deliver(Way::Drag, Win(copy), POINT{r.left + 10, r.top + 20}, {file}),
            static_cast<DWORD>(DROPEFFECT_NONE));
  // A relative path or a device is never acted on, however it comes: no
  // confirmation is asked and nothing is copied, though NOPE.TXT lies in
  // the current directory.
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  std::string here = dir_ + "\\NOPE.TXT";
  SetCurrentDirectoryA(src_.c_str());
  BoxAnswerer boxes({"OK"}, GetCurrentProcessId(), 2000);
  Deliver(Way::Message, w, POINT{250, 250}, {"NOPE.TXT", "C:\\NUL", "\\\\.\\C:\\x"});
  PumpFor(500);
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_FALSE(Exists(here));
}

TEST_F(OutsideDropTest, ADroppedDirectoryIsCopiedAsAWholeTree) {
  std::string tree = src_ + "\\PROJECT";
  CreateDirectoryA(tree.c_str(), nullptr);
  CreateDirectoryA((tree + "\\DOCS").c_str(), nullptr);
  WriteFileText(tree + "\\DOCS\\PLAN.TXT", "plan");
  // On the Dir tool: copied into its directory without a question.
  RECT r = WinRect(dirTool_);
  Deliver(Way::Message, Win(dirTool_), POINT{r.left + 10, r.top + 20}, {tree});
  EXPECT_TRUE(PumpUntil([&] { return Exists(dir_ + "\\PROJECT\\DOCS\\PLAN.TXT"); }));
  EXPECT_EQ(ReadFileText(dir_ + "\\PROJECT\\DOCS\\PLAN.TXT"), "plan");
  // On a directory window, moved after the confirmation.
  std::string other = temp_ / "OTHER";
  CreateDirectoryA(other.c_str(), nullptr);
  HWND w = Open(dirTool_, false, other);
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, HWND_TOP, 100, 100, 400, 300, SWP_SHOWWINDOW);
  PumpFor(100);
  BoxAnswerer boxes({"OK"});
  Deliver(Way::Drag, w, POINT{250, 250}, {tree}, DROPEFFECT_MOVE);
  EXPECT_TRUE(PumpUntil([&] { return !Exists(tree); }));
  EXPECT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(ReadFileText(other + "\\PROJECT\\DOCS\\PLAN.TXT"), "plan");
}

}  // namespace
