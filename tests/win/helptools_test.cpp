// The Help, Notes and Size tools and the tool information box as a user
// meets them: pages and boxes read off the screen, started programs checked
// through a probe that writes down its command line.
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/screencover.h"
#include "shell/app/mainwnd.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/core/toolfile.h"
#include "shell/tools/toolinfo.h"
#include "tests/win/toolrig.h"

namespace {

// A box of this process read and answered on a helper thread, with a
// picture of it taken first when `shot` names one.
struct Watched {
  BoxSeen seen;
  bool pressed = false;
};

class HelpToolsTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    out_ = temp_ / "probe.out";
    SetEnvironmentVariableA("MAVLEN_PROBE_OUT", out_.c_str());
    probe_ = temp_ / "BIN\\VIEWER.EXE";
    CreateDirectoryA((temp_ / "BIN").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(LAUNCHPROBE_EXE, probe_.c_str(), FALSE));
    SetIni("HelpProg", probe_);
    SetIni("NoteProg", probe_);
    // The introduction is looked for in the current directory first.
    SetCurrentDirectoryA(temp_.path().c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
    ToolTest::TearDown();
  }

  // The probe's command tail, "" when it did not run within the wait.
  std::string Tail(int waitMs = 10000) {
    std::string text = TakeProbeReport(out_, waitMs);
    return text.substr(0, text.find('\n'));
  }

  ToolHandle User(const char* name, const char* program, int x) {
    ToolHandle h = Make(ToolType::File, name, top_, x, 300);
    LockTool(h)->program = program;
    return h;
  }
  int Drop(ToolHandle target, ToolHandle dropped) {
    Tool* t = LockTool(target);
    return DropHandlerTable()[TypeNumber(*t)](*t, POINT{0, 0},
                                              dropped ? LockTool(dropped) : nullptr);
  }
  // Runs the drop while a helper thread waits for the box, keeps a picture
  // of it when asked, reads it and presses the button.
  // Runs the drop while a helper thread waits for the box, keeps a picture
  // of it when asked, reads it and presses the button.
  Watched DropAndAnswer(ToolHandle target, ToolHandle dropped, const std::string& button,
                        int* result = nullptr, const std::string& shot = std::string()) {
    Watched w;
    DWORD pid = GetCurrentProcessId();
    std::thread helper([&] {
      HWND box = WaitForBox(pid, 15000);
      if (!box) return;
      if (!shot.empty()) {
        Sleep(400);
        SaveWindowShot(box, shot);
      }
      w.seen = ReadBox(box);
      w.pressed = PressButton(box, button);
    });
    int r = Drop(target, dropped);
    helper.join();
    if (result) *result = r;
    return w;
  }

  DeskId top_ = 0;
  std::string out_, probe_;
};

class HelpTools : public HelpToolsTest {
 protected:
  void SetUp() override {
    HelpToolsTest::SetUp();
    top_ = MakeDesk("Main", 1, 10, 10);
    help_ = Make(ToolType::Help, "Help", top_, 60, 10);
    notes_ = Make(ToolType::Notes, "Notes", top_, 110, 10);
  }
  ToolHandle help_ = 0, notes_ = 0;
};

TEST_F(HelpTools, NotesFilesOfDroppedTools) {
  std::string notesDir = GetShellDir() + "\\NOTES";
  RemoveDirectoryA(notesDir.c_str());
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 160, 10);
  EXPECT_EQ(Drop(notes_, trash), 1);
  EXPECT_EQ(Tail(), notesDir + "\\Trash.qxr");
  EXPECT_TRUE(IsDirectory(notesDir));  // made when looked up

  ToolHandle old = Make(ToolType::Trash, "Old Trash", top_, 210, 10);
  EXPECT_EQ(Drop(notes_, old), 1);
  EXPECT_EQ(Tail(), notesDir + "\\Old.qxr");

  ToolHandle wp = User("Word Perfect", "C:\\WP\\WP.EXE", 10);
  EXPECT_EQ(Drop(notes_, wp), 1);
  EXPECT_EQ(Tail(), notesDir + "\\WP.txt");

  // The tool's own notes file and program.
  std::string other = temp_ / "BIN\\EDIT.EXE";
  ASSERT_TRUE(CopyFileA(LAUNCHPROBE_EXE, other.c_str(), FALSE));
  LockTool(wp)->notesFile = "C:\\WP\\MYNOTES.TXT";
  LockTool(wp)->notesProgram = other;
  EXPECT_EQ(Drop(notes_, wp), 1);
  EXPECT_EQ(Tail(), "C:\\WP\\MYNOTES.TXT");
}

TEST_F(HelpTools, HelpFilesOfUserToolsComeFromTheirPath) {
  std::string helpDir = GetShellDir() + "\\HELP";
  ToolHandle letter = User("My letter", "C:\\DOCS\\LETTER.DOC", 10);
  EXPECT_EQ(Drop(help_, letter), 1);
  EXPECT_EQ(Tail(), helpDir + "\\LETTER.hlp");
  EXPECT_TRUE(IsDirectory(helpDir));
}

TEST_F(HelpTools, DoubleClickOnNotesOpensTheGeneralNotesByItsFullPath) {
  // Not there yet: the notes program is offered it in the shell directory.
  std::string installed = GetShellDir() + "\\NOTES.TXT";
  EXPECT_EQ(Drop(notes_, 0), 1);
  EXPECT_EQ(Tail(), installed);
  // Installed there, it is found from any current directory; one in the
  // current directory comes first.
  WriteFileText(installed, "notes");
  EXPECT_EQ(Drop(notes_, 0), 1);
  EXPECT_EQ(Tail(), installed);
  WriteFileText(temp_ / "NOTES.TXT", "here");
  EXPECT_EQ(Drop(notes_, 0), 1);
  EXPECT_EQ(lstrcmpiA(Tail().c_str(), (temp_ / "NOTES.TXT").c_str()), 0);
}

TEST_F(HelpTools, BasicToolsShowTheirPages) {
  struct Page {
    ToolType type;
    const char* caption;
    const char* shot;
  } pages[] = {
      {ToolType::Opt, "About the Options Tool", "helppage_options.bmp"},
      {ToolType::Size, "About the Size Tool", "helppage_size.bmp"},
      {ToolType::Desk, "About the Desk Tool", ""},
      {ToolType::Trash, "About the Trash Tool", ""},
      {ToolType::Help, "How To Use Mavlen Tools", ""},
      {ToolType::Notes, "About the Notes Tool", ""},
      {ToolType::Dir, "About the Directory Tool", ""},
      {ToolType::Copy, "About the Copy Tool", ""},
      {ToolType::Hide, "About the Hide Tool", ""},
      {ToolType::Tree, "About the Tree Tool", ""},
  };
  int x = 160;
  for (const Page& p : pages) {
    ToolHandle t = Make(p.type, "Some tool", top_, x, 100);
    x += 40;
    int result = 0;
    Watched w = DropAndAnswer(help_, t, "OK", &result, p.shot);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(w.pressed) << p.caption;
    EXPECT_EQ(w.seen.caption, p.caption);
    EXPECT_EQ(w.seen.buttons, std::vector<std::string>{"OK"});
    // Real text on the page, not an empty frame.
    EXPECT_GT(w.seen.text.size(), 600u) << p.caption;
  }
  EXPECT_EQ(Tail(300), "");  // a page launches nothing
  // A user tool never shows a page: its help file opens.
  ToolHandle calc = User("Calc", "C:\\WINDOWS\\CALC.EXE", 10);
  EXPECT_EQ(Drop(help_, calc), 1);
  EXPECT_EQ(Tail(), GetShellDir() + "\\HELP\\CALC.hlp");
}

TEST_F(HelpTools, TheIntroductionMissingEverywhere) {
  int result = -1;
  Watched w = DropAndAnswer(help_, 0, "OK", &result);
  EXPECT_EQ(result, 1);  // the handler itself always completes
  EXPECT_EQ(w.seen.caption, "Mavlen - Error");
  EXPECT_NE(w.seen.text.find("Cannot find the help file!  Please copy the file: mavlen.int to "
                             "your Windows directory."),
            std::string::npos)
      << w.seen.text;
  EXPECT_EQ(Tail(300), "");
  EXPECT_EQ(LockTool(help_)->helpFile, "");
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(HelpTools, TheIntroductionFoundAndItsFallbackKept) {
  LockTool(help_)->helpProgram = probe_;  // in place of the word processor
  WriteFileText(temp_ / "MAVLEN.INT", "intro");
  EXPECT_EQ(Drop(help_, 0), 1);
  // The full path: the word processor starts in a directory of its own.
  EXPECT_EQ(lstrcmpiA(Tail().c_str(), (temp_ / "MAVLEN.INT").c_str()), 0);
  EXPECT_EQ(LockTool(help_)->helpFile, "");
  // Installed in the shell directory, it is found from anywhere else.
  std::string installed = GetShellDir() + "\\MAVLEN.INT";
  WriteFileText(installed, "intro");
  DeleteFileA((temp_ / "MAVLEN.INT").c_str());
  EXPECT_EQ(Drop(help_, 0), 1);
  EXPECT_EQ(Tail(), installed);
  DeleteFileA(installed.c_str());

  // Only a compressed copy: its full path is used and kept in the tool.
  DeleteFileA((temp_ / "MAVLEN.INT").c_str());
  WriteFileText(temp_ / "MAVLEN.IN_", "packed");
  // The settings file beside it matches the pattern too, and is passed by.
  WriteFileText(temp_ / "MAVLEN.INI", "[Mavlen]\r\n");
  ClearState(kModified);
  EXPECT_EQ(Drop(help_, 0), 1);
  std::string tail = Tail();
  EXPECT_EQ(lstrcmpiA(tail.c_str(), (temp_ / "MAVLEN.IN_").c_str()), 0) << tail;
  EXPECT_EQ(LockTool(help_)->helpFile, tail);
  EXPECT_TRUE(StateIs(kModified));
  // Later double-clicks open it directly, from anywhere.
  SetCurrentDirectoryA(oldCwd_.c_str());
  EXPECT_EQ(Drop(help_, 0), 1);
  EXPECT_EQ(Tail(), tail);
}

// A plain window for the Size tool to take the place of.
HWND MakeTarget(int x, int y, int w, int h) {
  WNDCLASSA c{};
  c.lpfnWndProc = DefWindowProcA;
  c.hInstance = GetModuleHandleA(nullptr);
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  c.lpszClassName = "SizeTarget";
  RegisterClassA(&c);
  HWND t = CreateWindowExA(0, "SizeTarget", "Target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h,
                           nullptr, nullptr, c.hInstance, nullptr);
  SetWindowPos(t, HWND_TOPMOST, x, y, w, h, SWP_SHOWWINDOW);
  UpdateWindow(t);
  DrainMessages();
  return t;
}

class SizeTool : public HelpToolsTest {
 protected:
  void SetUp() override {
    HelpToolsTest::SetUp();
    SetIni("Release", "1");
    SetIni("Version", "40");
    top_ = MakeDesk("Main", 1, 600, 400);
    size_ = Make(ToolType::Size, "Size", top_, 650, 400);
    editor_ = User("Editor", "C:\\EDIT.EXE", 700);
  }
  // Ends as the shell ends and starts again from the tool file.
  Tool* Restart() {
    SaveToolsIfChanged();
    for (ToolHandle h : Tools().All())
      if (HWND w = Win(h)) DestroyWindow(w);
    Tools().Clear();
    ResetDesks();
    LoadTools(g_shell.instance);
    for (ToolHandle h : Tools().All())
      if (LockTool(h)->name == "Editor") return LockTool(h);
    return nullptr;
  }
  ToolHandle size_ = 0, editor_ = 0;
};

TEST_F(SizeTool, AToolWithoutAWindow) {
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 750, 400);
  Watched w = DropAndAnswer(size_, trash, "OK");
  EXPECT_EQ(w.seen.caption, "Mavlen - Error");
  EXPECT_EQ(w.seen.text, "This tool has no window to be re-sized.");
  EXPECT_FALSE(StateIs(kPickingWindow));
  EXPECT_EQ(LockTool(trash)->runRect.left, -1);
}

TEST_F(SizeTool, YesThenAClickOnAWindowStoresItsRectangle) {
  HWND target = MakeTarget(100, 50, 400, 300);
  Watched w = DropAndAnswer(size_, editor_, "Yes");
  EXPECT_EQ(w.seen.caption, "Mavlen");
  EXPECT_EQ(w.seen.text,
            "Select a Window whose size and position are the one you want, or 'NO' to clear size "
            "information.");
  EXPECT_EQ(w.seen.buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  EXPECT_TRUE(StateIs(kPickingWindow));
  EXPECT_TRUE(IsScreenCover(GetCapture()));
  ClearState(kModified);
  // The click on the target's title bar reaches the Size tool's window
  // through the cover.
  Mouse(Win(size_), WM_LBUTTONDOWN, MK_LBUTTON, POINT{250, 60});
  Mouse(Win(size_), WM_LBUTTONUP, 0, POINT{250, 60});
  EXPECT_FALSE(StateIs(kPickingWindow));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(LockTool(size_)->dragState, 0);  // not the start of a drag
  const ToolRect& r = LockTool(editor_)->runRect;
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 500);
  EXPECT_EQ(r.bottom, 350);
  EXPECT_TRUE(StateIs(kModified));
  DestroyWindow(target);

  Tool* again = Restart();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->runRect.left, 100);
  EXPECT_EQ(again->runRect.top, 50);
  EXPECT_EQ(again->runRect.right, 500);
  EXPECT_EQ(again->runRect.bottom, 350);
}

// Real presses: over another program's window they land on the cover, never on
// that window, and only the left one picks.
TEST_F(SizeTool, ARealPressOverAnotherWindowPicksItAndEscapeCancels) {
  OtherProgram other(120, 60, 300, 200);
  ASSERT_NE(other.window(), nullptr) << "the other program showed no window";
  DropAndAnswer(size_, editor_, "Yes");
  ASSERT_TRUE(StateIs(kPickingWindow));
  UserMouse(other.At(80, 10), MOUSEEVENTF_LEFTDOWN);
  UserMouse(other.At(80, 10), MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(StateIs(kPickingWindow));
  const ToolRect& r = LockTool(editor_)->runRect;
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right, 420);
  EXPECT_EQ(r.bottom, 260);
  EXPECT_EQ(Corner(size_).x, 650);  // no tool moved

  LockTool(editor_)->runRect = ToolRect{};
  DropAndAnswer(size_, editor_, "Yes");
  ASSERT_TRUE(StateIs(kPickingWindow));
  UserKey(VK_ESCAPE);
  EXPECT_FALSE(StateIs(kPickingWindow));
  EXPECT_FALSE(IsScreenCover(GetCapture()));
  // The next press goes to the window under it again (its client area: a
  // press on a title bar would start moving the window).
  UserMouse(other.At(80, 90), MOUSEEVENTF_LEFTDOWN);
  UserMouse(other.At(80, 90), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(LockTool(editor_)->runRect.left, -1);
}

TEST_F(SizeTool, ARightClickCancelsAndNoClears) {
  HWND target = MakeTarget(100, 50, 400, 300);
  LockTool(editor_)->runRect = ToolRect{1, 2, 3, 4};
  DropAndAnswer(size_, editor_, "Yes");
  ASSERT_TRUE(StateIs(kPickingWindow));
  ClearState(kModified);
  Mouse(Win(size_), WM_RBUTTONDOWN, MK_RBUTTON, POINT{250, 60});
  Mouse(Win(size_), WM_RBUTTONUP, 0, POINT{250, 60});
  EXPECT_FALSE(StateIs(kPickingWindow));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(LockTool(editor_)->runRect.left, 1);
  EXPECT_FALSE(StateIs(kModified));
  // The next press is an ordinary one again.
  Mouse(Win(size_), WM_LBUTTONDOWN, MK_LBUTTON, POINT{660, 410});
  EXPECT_EQ(LockTool(size_)->dragState, 1);
  Mouse(Win(size_), WM_LBUTTONUP, 0, POINT{660, 410});
  DestroyWindow(target);

  Watched w = DropAndAnswer(size_, editor_, "Cancel");
  EXPECT_TRUE(w.pressed);
  EXPECT_FALSE(StateIs(kPickingWindow));
  EXPECT_EQ(LockTool(editor_)->runRect.left, 1);

  DropAndAnswer(size_, editor_, "No");
  EXPECT_FALSE(StateIs(kPickingWindow));
  const ToolRect& r = LockTool(editor_)->runRect;
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.right, -1);
  EXPECT_EQ(r.bottom, -1);
  EXPECT_TRUE(StateIs(kModified));
  Tool* again = Restart();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->runRect.left, -1);
  EXPECT_EQ(again->runRect.bottom, -1);
}

TEST_F(SizeTool, AClickOnAButtonInADialogStoresTheButton) {
  HWND target = MakeTarget(100, 50, 400, 300);
  HWND button = CreateWindowExA(0, "BUTTON", "Push", WS_CHILD | WS_VISIBLE, 20, 30, 80, 24, target,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(target);
  DrainMessages();
  RECT br{};
  GetWindowRect(button, &br);
  DropAndAnswer(size_, editor_, "Yes");
  Mouse(Win(size_), WM_LBUTTONDOWN, MK_LBUTTON, POINT{br.left + 5, br.top + 5});
  Mouse(Win(size_), WM_LBUTTONUP, 0, POINT{br.left + 5, br.top + 5});
  const ToolRect& r = LockTool(editor_)->runRect;
  EXPECT_EQ(r.left, br.left);
  EXPECT_EQ(r.top, br.top);
  EXPECT_EQ(r.right, br.right);
  EXPECT_EQ(r.bottom, br.bottom);
  DestroyWindow(target);
}

class ToolInfo : public HelpToolsTest {
 protected:
  // A right double-click on the tool, the box read and closed.
  BoxSeen Info(ToolHandle h, const std::string& shot = std::string()) {
    Watched w;
    DWORD pid = GetCurrentProcessId();
    std::thread helper([&] {
      HWND box = WaitForBox(pid, 15000);
      if (!box) return;
      if (!shot.empty()) {
        Sleep(400);
        SaveWindowShot(box, shot);
      }
      w.seen = ReadBox(box);
      PressButton(box, "OK");
    });
    RECT r = WinRect(h);
    POINT p{r.left + 4, r.top + 4};
    Mouse(Win(h), WM_RBUTTONDOWN, MK_RBUTTON, p);
    Mouse(Win(h), WM_RBUTTONUP, 0, p);
    Mouse(Win(h), WM_RBUTTONDBLCLK, MK_RBUTTON, p);
    Mouse(Win(h), WM_RBUTTONUP, 0, p);
    helper.join();
    return w.seen;
  }
};

TEST_F(ToolInfo, ARightDoubleClickTellsAboutTheTool) {
  top_ = MakeDesk("Main", 1, 10, 10);
  DeskId games = MakeDesk("Games", top_, 60, 10);
  Make(ToolType::Dir, "Dir", top_, 110, 10, WithPictureIndex(0, 4), "C:\\LETTERS");
  Make(ToolType::Trash, "Trash", top_, 160, 10, kNoName | kNoDirName | WithPictureIndex(0, 1));
  ToolHandle pad = User("Notepad", "NOTEPAD.EXE", 210);
  LockTool(pad)->arguments = "%0";
  LockTool(pad)->runRect = ToolRect{100, 50, 500, 350};
  Make(ToolType::File, "Chess", games, 260, 300);
  BoxSeen seen = Info(pad, "toolinfo.bmp");
  EXPECT_EQ(seen.caption, "Mavlen - Tool Info");
  EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(seen.text,
            "\n   Name: Notepad\n   Path: NOTEPAD.EXE\n    Dir: \n   Args: %0"
            "\n    Pos: 100 50, 500 350"
            "\nIn Desk <The Top Desk> Main, "
            "\n which contains Tools:C:\\LETTERS, -, Notepad, and Desks: Games, \n"
            "\nThe parent desk is <itself> Main, "
            "\n which contains Desks:Games, ");
}

TEST(MemoryStatus, FreeMemoryFromThePlatform) {
  std::string text = MemoryStatusText();
  MEMORYSTATUSEX m{};
  m.dwLength = sizeof m;
  ASSERT_TRUE(GlobalMemoryStatusEx(&m));
  ASSERT_EQ(text.rfind("Free Conventional Memory:\t", 0), 0u) << text;
  long long shown = std::atoll(text.c_str() + std::strlen("Free Conventional Memory:\t"));
  long long now = static_cast<long long>(m.ullAvailPhys / 1024);
  // Taken moments apart: the same figure within a few megabytes.
  EXPECT_LT(std::llabs(shown - now), 64 * 1024) << text;
  EXPECT_GT(shown, 0);
  EXPECT_NE(text.find("K\nNo Expanded Memory Found"), std::string::npos) << text;

  BoxAnswerer answer({"OK"});
  ShowMemoryStatus(nullptr);
  std::vector<BoxSeen> seen = answer.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Memory Status");
  EXPECT_EQ(seen[0].text.rfind("Free Conventional Memory:", 0), 0u) << seen[0].text;
}

}  // namespace
