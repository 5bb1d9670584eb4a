// Selection in a directory window by mouse and keys, and file drags: copies
// and moves between windows on one drive and across drives, drops on tools
// and elsewhere. Clicks and drags are real mouse messages at real cursor
// positions; the confirmations are answered as a user would.
#include "shell/dirwin/dirsel.h"

#include "common/textfmt.h"
#include "tests/win/dirwin_rig.h"

namespace {

class DirSelTest : public DirWinTest {
 protected:
  void TearDown() override {
    SetShift(false);
    DirWinTest::TearDown();
  }
  static void SetShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  static void Key(HWND w, WPARAM vk, bool shift = false) {
    SetShift(shift);
    SendMessageA(w, WM_KEYDOWN, vk, 0);
    SetShift(false);
  }
  // The screen point in the middle of the name of row r (row 0 is the
  // empty top row).
  static POINT RowPoint(HWND w, int row) {
    POINT p{3 * g_shell.charWidth, row * g_shell.lineHeight + g_shell.lineHeight / 2};
    ClientToScreen(w, &p);
    return p;
  }
  static POINT Middle(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(w, &p);
    return p;
  }
  // A click (press and release without moving) on row r of the list.
  static void Click(HWND w, int row, WPARAM keys = 0, bool right = false) {
    POINT p = RowPoint(w, row);
    Mouse(w, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys | (right ? MK_RBUTTON : MK_LBUTTON), p);
    Mouse(w, right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, p);
  }
  // Presses on row r of `from`, moves in steps and lets go at `to`. Row 0,
  // the empty top row, keeps the selection as it is.
  static void FileDrag(HWND from, int row, POINT to, bool right = false) {
    POINT p = RowPoint(from, row);
    Mouse(from, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, p);
    for (int i = 1; i <= 3; ++i)
      Mouse(from, WM_MOUSEMOVE, right ? MK_RBUTTON : MK_LBUTTON,
            POINT{p.x + (to.x - p.x) * i / 3, p.y + (to.y - p.y) * i / 3});
    Mouse(from, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, to);
  }
  HWND OpenAt(const std::string& dir, int x, int y, ToolHandle tool = 0) {
    EXPECT_EQ(EnterDir(dir), 1);
    HWND w = OpenDirWindow(Win(tool ? tool : dirTool_), nullptr, false, x, y, 420, 300);
    EXPECT_NE(w, nullptr);
    return w;
  }
  std::string Other(const char* name) {
    std::string d = temp_ / name;
    CreateDirectoryA(d.c_str(), nullptr);
    return d;
  }
  void MakeFiles(int n) {
    for (int i = 0; i < n; ++i) MakeFile(std::string(1, static_cast<char>('a' + i)) + ".txt", 1);
  }
};

using Rows = std::vector<int>;

TEST_F(DirSelTest, ClicksWithAndWithoutShiftAndCtrl) {
  MakeFiles(8);
  HWND w = Open(dirTool_);
  Click(w, 2);
  EXPECT_EQ(Selected(w), Rows{1});
  Click(w, 4, MK_CONTROL);
  Click(w, 6, MK_CONTROL);
  EXPECT_EQ(Selected(w), (Rows{1, 3, 5}));
  Click(w, 4, MK_CONTROL);  // toggles off, keeps the others
  EXPECT_EQ(Selected(w), (Rows{1, 5}));
  Click(w, 7);  // a plain click after Ctrl: the clicked file alone
  EXPECT_EQ(Selected(w), Rows{6});
  Click(w, 3, MK_SHIFT);  // range from the anchor, nothing else
  EXPECT_EQ(Selected(w), (Rows{2, 3, 4, 5, 6}));
  Click(w, 1);
  Click(w, 2, MK_SHIFT);
  EXPECT_EQ(Selected(w), (Rows{0, 1}));
  Click(w, 8, MK_CONTROL);
  Click(w, 6, MK_CONTROL | MK_SHIFT);  // the range added
  EXPECT_EQ(Selected(w), (Rows{0, 1, 5, 6, 7}));
  EXPECT_FALSE(CurrentDirDrag());
  // Dead space: the empty top row, below the list, right of the lines.
  POINT right = RowPoint(w, 3);
  right.x += 46 * g_shell.charWidth;
  Mouse(w, WM_LBUTTONDOWN, MK_LBUTTON, right);
  EXPECT_EQ(CurrentDirDrag(), TransferMode::Copy);
  Mouse(w, WM_LBUTTONUP, 0, right);
  EXPECT_FALSE(CurrentDirDrag());
  Click(w, 0);
  Click(w, 10);
  EXPECT_EQ(Selected(w), (Rows{0, 1, 5, 6, 7}));
}

TEST_F(DirSelTest, APlainClickAfterSpaceUnselectsOnlyTheAnchor) {
  MakeFiles(6);
  HWND w = Open(dirTool_);
  Key(w, VK_DOWN);
  EXPECT_EQ(Selected(w), Rows{0});
  Key(w, VK_DOWN);  // a plain Down moves the single selection
  EXPECT_EQ(Selected(w), Rows{1});
  Key(w, VK_DOWN);
  Key(w, VK_SPACE);  // toggles the cursor line off
  EXPECT_EQ(Selected(w), Rows{});
  Key(w, VK_SPACE);
  Key(w, VK_HOME);  // moves the frame only
  Key(w, VK_SPACE);
  EXPECT_EQ(Selected(w), (Rows{0, 2}));
  Key(w, VK_END);
  Key(w, VK_SPACE);
  EXPECT_EQ(Selected(w), (Rows{0, 2, 5}));
  EXPECT_EQ(DirWindowOf(w)->anchor, 5);
  Click(w, 4);
  EXPECT_EQ(Selected(w), (Rows{0, 2, 3}));
  EXPECT_FALSE(DirWindowOf(w)->state & kCursorShown);
}

TEST_F(DirSelTest, ShiftDownExtendsAndAPlainDownStartsAgain) {
  MakeFiles(9);
  HWND w = Open(dirTool_);
  Key(w, VK_DOWN);
  Key(w, VK_DOWN);
  Key(w, VK_DOWN);  // the cursor on line 3
  for (int i = 0; i < 3; ++i) Key(w, VK_DOWN, true);
  EXPECT_EQ(Selected(w), (Rows{2, 3, 4, 5}));
  Key(w, VK_DOWN);
  EXPECT_EQ(Selected(w), Rows{6});
  Key(w, VK_UP);
  EXPECT_EQ(Selected(w), Rows{5});
  EXPECT_EQ(DirWindowOf(w)->cursor, 6);
  // Select All, then a plain key clears it.
  Command(w, IDM_DIR_SELECTALL);
  EXPECT_EQ(Selected(w).size(), 9u);
  EXPECT_EQ(DirWindowOf(w)->cursor, 6);
  Key(w, VK_UP);
  EXPECT_EQ(Selected(w), Rows{4});
}

TEST_F(DirSelTest, KeysMoveTheListWithTheCursorAndRefreshDropsTheSelection) {
  for (int i = 0; i < 40; ++i) MakeFile("f" + std::to_string(10 + i) + ".txt", 1);
  HWND w = Open(dirTool_);
  DirWindow* dw = DirWindowOf(w);
  const int rows = dw->clientHeight / g_shell.lineHeight;
  for (int i = 0; i < rows; ++i) Key(w, VK_DOWN);
  EXPECT_EQ(dw->cursor, rows);
  EXPECT_EQ(dw->vScrollPos, 1);  // the cursor reached the bottom row
  Key(w, VK_NEXT);
  EXPECT_EQ(dw->vScrollPos, 1 + rows);
  EXPECT_EQ(dw->cursor, 1 + rows);
  Key(w, VK_END);
  EXPECT_EQ(dw->cursor, 40);
  EXPECT_EQ(dw->vScrollPos, dw->vScrollMax);
  Key(w, VK_PRIOR);
  EXPECT_EQ(dw->cursor, dw->vScrollPos);
  Key(w, VK_HOME);
  EXPECT_EQ(dw->cursor, 1);
  EXPECT_EQ(dw->vScrollPos, 0);
  EXPECT_EQ(Selected(w), Rows{rows - 1});
  Command(w, IDM_DIR_UPDATE);
  EXPECT_EQ(Selected(w), Rows{});
  EXPECT_EQ(dw->cursor, 0);
  EXPECT_FALSE(dw->state & kCursorShown);
}

TEST_F(DirSelTest, AnEmptyListIgnoresClicksAndKeys) {
  HWND w = Open(dirTool_);
  for (WPARAM vk : {VK_DOWN, VK_UP, VK_SPACE, VK_HOME, VK_END, VK_NEXT, VK_PRIOR}) Key(w, vk);
  Click(w, 1);
  EXPECT_EQ(DirWindowOf(w)->count, 0);
  EXPECT_EQ(DirWindowOf(w)->cursor, 0);
  EXPECT_FALSE(CurrentDirDrag());
}

TEST_F(DirSelTest, ALeftDragCopiesTheSelectionAfterConfirmation) {
  MakeFile("a.txt", 10);
  MakeFile("b.txt", 20);
  MakeFile("c.txt", 30);
  std::string target = Other("TARGET");
  HWND src = OpenAt(dir_, 0, 0);
  HWND dst = OpenAt(target, 440, 0);
  HWND dst2 = OpenAt(target, 440, 320);
  Click(src, 1);
  Click(src, 3, MK_CONTROL);
  {
    BoxAnswerer answers({"Cancel"});
    FileDrag(src, 0, Middle(dst));
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "PLEASE CONFIRM");
    EXPECT_EQ(seen[0].text, "Copy 2 files to " + DirWindowPath(dst) + "\\");
  }
  EXPECT_EQ(Names(dst).size(), 0u);
  EXPECT_FALSE(CurrentDirDrag());
  {
    // Pressed in the dead space: the selection made before is copied.
    BoxAnswerer answers({"OK"});
    POINT dead = RowPoint(src, 0);
    Mouse(src, WM_LBUTTONDOWN, MK_LBUTTON, dead);
    Mouse(src, WM_MOUSEMOVE, MK_LBUTTON, POINT{dead.x + 40, dead.y});
    EXPECT_EQ(GetCapture(), src);
    Mouse(src, WM_LBUTTONUP, 0, Middle(dst));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Names(dst), (std::vector<std::string>{"A.TXT", "C.TXT"}));
  EXPECT_EQ(Names(dst2), (std::vector<std::string>{"A.TXT", "C.TXT"}));
  EXPECT_EQ(Names(src).size(), 3u);
  EXPECT_EQ(Selected(src), (Rows{0, 2}));  // the source was not re-read
  EXPECT_EQ(ReadFileText(target + "\\C.TXT"), std::string(30, 'x'));
  // Nothing selected: still asked, with the count 0, and the target re-read.
  MakeFile("late.txt", 1, target);
  ClearSelection(DirWindowOf(dst)->entries);
  {
    BoxAnswerer answers({"OK"});
    FileDrag(dst, 9, Middle(src));
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Copy 0 files to " + DirWindowPath(src) + "\\");
  }
  EXPECT_EQ(Names(src).size(), 3u);
  Click(src, 1);
  {
    BoxAnswerer answers({"OK"});
    FileDrag(src, 1, Middle(dst));
  }
  EXPECT_EQ(Names(dst).size(), 3u);  // LATE.TXT shows: the target was re-read
}

TEST_F(DirSelTest, ADragOverItsOwnWindowOrAWindowOnTheSameDirectory) {
  MakeFile("a.txt", 1);
  HWND src = OpenAt(dir_, 0, 0);
  HWND same = OpenAt(dir_, 440, 0);
  Click(src, 1);
  {
    BoxAnswerer answers({"OK"}, GetCurrentProcessId(), 1000);
    FileDrag(src, 1, RowPoint(src, 5));
    EXPECT_TRUE(answers.Seen().empty());
  }
  {
    BoxAnswerer answers({"OK"});
    FileDrag(src, 1, Middle(same), true);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
    EXPECT_EQ(seen[0].text, "Attempt to copy file onto itself, refused.");
  }
  {
    // Nothing of the shell under the mouse.
    BoxAnswerer answers({"OK"});
    FileDrag(src, 1, POINT{700, 650});
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Files can only be dropped on an Mavlen Tool or Window.");
  }
  EXPECT_EQ(ReadFileText(dir_ + "\\a.txt"), "x");
  EXPECT_FALSE(CurrentDirDrag());
}

TEST_F(DirSelTest, ARightDragOnOneDriveRenamesAndReplaces) {
  MakeFile("a.txt", 5);
  MakeFile("b.txt", 6);
  MakeFile("c.txt", 7);
  std::string target = Other("TARGET");
  WriteFileText(target + "\\B.TXT", "old");
  HWND src = OpenAt(dir_, 0, 0);
  HWND dst = OpenAt(target, 440, 0);
  Click(src, 1);
  Click(src, 2, MK_SHIFT);
  {
    BoxAnswerer answers({"OK"});
    FileDrag(src, 0, Middle(dst), true);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Move 2 files to " + DirWindowPath(dst) + "\\");
  }
  EXPECT_EQ(Names(src), std::vector<std::string>{"C.TXT"});
  EXPECT_EQ(Names(dst), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(ReadFileText(target + "\\B.TXT"), std::string(6, 'x'));
}

TEST_F(DirSelTest, AMoveThatCannotRenameStopsWithTheFilesBeforeMoved) {
  MakeFile("a.txt", 5);
  MakeFile("b.txt", 6);
  MakeFile("c.txt", 7);
  std::string target = Other("TARGET");
  std::string locked = target + "\\B.TXT";
  WriteFileText(locked, "old");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  HWND src = OpenAt(dir_, 0, 0);
  HWND dst = OpenAt(target, 440, 0);
  Command(src, IDM_DIR_SELECTALL);
  {
    BoxAnswerer answers({"OK", "OK"});
    FileDrag(src, 0, Middle(dst), true);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text.rfind("DOS has had a problem doing something for us.", 0), 0u)
        << seen[1].text;
  }
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Names(src), (std::vector<std::string>{"B.TXT", "C.TXT"}));
  EXPECT_EQ(ReadFileText(locked), "old");
  EXPECT_EQ(ReadFileText(target + "\\A.TXT"), std::string(5, 'x'));
}

TEST_F(DirSelTest, AMoveToAnotherDriveCopiesWithTheDateAndDeletesTheSource) {
  // The test program's own drive Z: is another drive than C:.
  std::string other = FormatText("Z:\\tmp\\dirsel-%lu", static_cast<unsigned long>(GetTickCount()));
  ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr)) << other;
  MakeFile("old.dat", 100);
  std::string source = dir_ + "\\old.dat";
  HANDLE f =
      CreateFileA(source.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SYSTEMTIME st{1990, 5, 0, 7, 13, 5, 0, 0};
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  SetFileTime(f, nullptr, nullptr, &ft);
  CloseHandle(f);
  HWND src = OpenAt(dir_, 0, 0);
  HWND dst = OpenAt(other, 440, 0);
  Click(src, 1);
  {
    BoxAnswerer answers({"OK"});
    FileDrag(src, 1, Middle(dst), true);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Names(src).size(), 0u);
  ASSERT_EQ(Names(dst), std::vector<std::string>{"OLD.DAT"});
  EXPECT_EQ(Lines(dst)[0].substr(12, 18), "      100  5/07/90");
  DeleteFileA((other + "\\OLD.DAT").c_str());
  RemoveDirectoryA(other.c_str());
}

TEST_F(DirSelTest, DropsOnToolsRunAUserToolWithTheFirstFileOrOnlyBeep) {
  MakeFile("a.txt", 1);
  MakeFile("b.txt", 1);
  MakeFile("c.txt", 1);
  std::string out = temp_ / "probe.out";
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", out.c_str());
  ToolHandle user = CreateTool(g_shell.instance, LAUNCHPROBE_EXE, "Probe", nullptr, nullptr,
                               static_cast<std::uint16_t>(ToolType::File), 0, top_, 960, 200, -1,
                               -1, -1, -1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(user, 0u);
  HWND src = OpenAt(dir_, 0, 0);
  Command(src, IDM_DIR_SELECTALL);
  Click(src, 2, MK_CONTROL);  // A.TXT and C.TXT stay selected
  RECT tool = WinRect(user);
  FileDrag(src, 0, POINT{tool.left + 4, tool.top + 4});
  std::string report = TakeProbeReport(out);
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.substr(0, report.find('\n')), "A.TXT");
  std::string cwd = report.substr(report.find('\n') + 1);
  cwd = cwd.substr(0, cwd.find('\n'));
  EXPECT_EQ(DosPath(cwd), DirWindowPath(src));
  // The Trash asks to delete every selected file; Cancel deletes none.
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 960, 400);
  RECT bin = WinRect(trash);
  std::string label, names;
  AnswerDialog(IDC_FILE_NAMES, nullptr, "Cancel", &label, &names);
  FileDrag(src, 0, POINT{bin.left + 4, bin.top + 4});
  JoinHelper();
  EXPECT_EQ(label, "&Delete:");
  EXPECT_NE(names.find("A.TXT"), std::string::npos) << names;
  EXPECT_NE(names.find("C.TXT"), std::string::npos) << names;
  EXPECT_EQ(names.find("B.TXT"), std::string::npos) << names;
  // A Dir tool takes no files: nothing happens but a beep.
  RECT dir = WinRect(dirTool_);
  BoxAnswerer answers({"OK"}, GetCurrentProcessId(), 1000);
  FileDrag(src, 0, POINT{dir.left + 4, dir.top + 4});
  EXPECT_TRUE(answers.Seen().empty());
  EXPECT_EQ(Names(src).size(), 3u);
  EXPECT_FALSE(CurrentDirDrag());
}

TEST_F(DirSelTest, ARightDoubleClickMakesAToolOfTheFileTheFirstClickSelected) {
  MakeFile("a.txt", 1);
  MakeFile("b.txt", 1);
  HWND w = Open(dirTool_);
  const int before = ToolCount();
  // The first click of a double-click selects; the second comes as the
  // double-click itself.
  POINT p = RowPoint(w, 2);
  Mouse(w, WM_RBUTTONDOWN, MK_RBUTTON, p);
  Mouse(w, WM_RBUTTONUP, 0, p);
  Mouse(w, WM_RBUTTONDBLCLK, MK_RBUTTON, p);
  Mouse(w, WM_RBUTTONUP, 0, p);
  EXPECT_FALSE(CurrentDirDrag());
  ASSERT_EQ(ToolCount(), before + 1);
  bool found = false;
  for (ToolHandle h : Tools().All()) {
    const Tool* t = LockTool(h);
    if (IsType(*t, ToolType::File) && t->program.size() >= 5 &&
        t->program.compare(t->program.size() - 5, 5, "B.TXT") == 0)
      found = true;
  }
  EXPECT_TRUE(found);
}

}  // namespace
