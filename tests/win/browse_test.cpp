// Browsing in directory windows that list their directories (View >
// Directories): into a directory and back with the mouse and the keys,
// the title that follows, and the file commands and drags that take a
// selected directory as a whole tree. Clicks and drags are real mouse
// messages at real cursor positions; dialogs and boxes are answered as a
// user would.
#include "shell/dirwin/browse.h"

#include "common/textfmt.h"
#include "common/widename.h"
#include "shell/core/settings.h"
#include "shell/dirwin/dirtreeops.h"
#include "tests/win/dirwin_rig.h"
#include "tests/win/privatedrive.h"

namespace {

using V = std::vector<std::string>;

// Each test starts from dir_\A.TXT (3 bytes), dir_\SUB\INNER.TXT (5 bytes) and
// dir_\SUB\DEEP\OLD.DAT (7 bytes, dated 1990-05-07), the tree that ExpectTreeAt checks wherever a
// copy or a move puts it.
class BrowseTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    g_shell.settings = 0;  // trash management on
    sub_ = dir_ + "\\SUB";
    CreateDirectoryA(sub_.c_str(), nullptr);
    CreateDirectoryA((sub_ + "\\DEEP").c_str(), nullptr);
    MakeFile("a.txt", 3);
    MakeFile("inner.txt", 5, sub_);
    MakeFile("old.dat", 7, sub_ + "\\DEEP");
    Date(sub_ + "\\DEEP\\old.dat", 1990, 5, 7);
  }
  void TearDown() override {
    // Settings are put back to 0 so that a test which turns trash management off leaves nothing
    // behind for the next test.
    g_shell.settings = 0;
    DirWinTest::TearDown();
  }
  // Only the last-write time is set, to 13:05 on the given day; creation and access times are
  // passed as null and keep their values.
  static void Date(const std::string& path, WORD year, WORD month, WORD day) {
    HANDLE f =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The fields are year, month, day of the week (ignored by SystemTimeToFileTime), day, hour,
    // minute, second and milliseconds.
    SYSTEMTIME st{year, month, 0, day, 13, 5, 0, 0};
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    SetFileTime(f, nullptr, nullptr, &ft);
    CloseHandle(f);
  }
  static FILETIME Written(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA d{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d);
    return d.ftLastWriteTime;
  }
  // The buffer starts zeroed, so a window with no text gives an empty string, and a longer title
  // is cut to 299 characters.
  static std::string Title(HWND w) {
    char t[300] = {};
    GetWindowTextA(w, t, sizeof t);
    return t;
  }
  // Row r's point is three character widths in and halfway down the r-th line, in screen
  // coordinates; for example, with a line height of 16, row 2 gives client y = 32 + 8 = 40. As the
  // tests use it, row 1 is the first listed line.
  static POINT RowPoint(HWND w, int row) {
    POINT p{3 * g_shell.charWidth, row * g_shell.lineHeight + g_shell.lineHeight / 2};
    ClientToScreen(w, &p);
    return p;
  }
  // The centre of a window's client area, in screen coordinates, used as the drop point of a drag.
  static POINT Middle(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(w, &p);
    return p;
  }
  // The button goes down and up at the same point with no move between, so the line is selected
  // and no drag begins.
  static void Click(HWND w, int row) {
    Mouse(w, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(w, row));
    Mouse(w, WM_LBUTTONUP, 0, RowPoint(w, row));
  }
  // The message order of a real double-click: the first Click selects the line, then
  // WM_LBUTTONDBLCLK acts on it.
  static void DoubleClick(HWND w, int row) {
    Click(w, row);
    Mouse(w, WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(w, row));
    Mouse(w, WM_LBUTTONUP, 0, RowPoint(w, row));
  }
  // Only WM_KEYDOWN is sent, with lParam 0 and no WM_CHAR, and SendMessage returns once the window
  // has handled it.
  static void Key(HWND w, WPARAM vk) { SendMessageA(w, WM_KEYDOWN, vk, 0); }
  // The cursor moves toward `to` in three equal steps before the button comes up there; for
  // example, from x 30 to 630 the moves land at 230, 430 and 630. With right set, the right button
  // is used instead, which the tests use for a move.
  static void FileDrag(HWND from, int row, POINT to, bool right = false) {
    POINT p = RowPoint(from, row);
    Mouse(from, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, p);
    for (int i = 1; i <= 3; ++i)
      Mouse(from, WM_MOUSEMOVE, right ? MK_RBUTTON : MK_LBUTTON,
            POINT{p.x + (to.x - p.x) * i / 3, p.y + (to.y - p.y) * i / 3});
    Mouse(from, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, to);
  }
  // EnterDir must give 1 before a window is opened for the tool. Because the tool keeps the
  // directories setting from its last window, the setting is toggled only when it differs from the
  // one asked for; an unconditional toggle would undo what the tool remembered.
  HWND OpenAt(const std::string& dir, int x, int y, bool directories = true) {
    EXPECT_EQ(EnterDir(dir), 1);
    HWND w = OpenDirWindow(Win(dirTool_), nullptr, false, x, y, 420, 300);
    EXPECT_NE(w, nullptr);
    if (directories != WindowShowsDirectories(w)) Command(w, IDM_DIR_DIRS);
    return w;
  }
  static bool Checked(HWND w, int id) {
    return (GetMenuState(GetMenu(w), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // The directory sits directly under temp_, outside dir_. A failure of CreateDirectoryA, for
  // example because the directory already exists, is ignored.
  std::string Other(const char* name) {
    std::string d = temp_ / name;
    CreateDirectoryA(d.c_str(), nullptr);
    return d;
  }
  // The tree of SUB as it was made, under `root`.
  void ExpectTreeAt(const std::string& root) {
    EXPECT_EQ(ReadFileText(root + "\\INNER.TXT"), std::string(5, 'x'));
    EXPECT_EQ(ReadFileText(root + "\\DEEP\\OLD.DAT"), std::string(7, 'x'));
    // This is the same SYSTEMTIME that Date used, so an exact match shows the copy kept OLD.DAT's
    // write time.
    FILETIME want{};
    SYSTEMTIME st{1990, 5, 0, 7, 13, 5, 0, 0};
    SystemTimeToFileTime(&st, &want);
    FILETIME got = Written(root + "\\DEEP\\OLD.DAT");
    EXPECT_EQ(CompareFileTime(&want, &got), 0);
  }

  std::string sub_;
};

TEST_F(BrowseTest, OffByDefaultTheListingIsFilesOnlyAndTheSettingIsKeptByTheTool) {
  HWND w = OpenAt(dir_, 0, 0, false);
  EXPECT_FALSE(Checked(w, IDM_DIR_DIRS));
  EXPECT_EQ(Names(w), (V{"A.TXT"}));
  Command(w, IDM_DIR_DIRS);
  EXPECT_TRUE(Checked(w, IDM_DIR_DIRS));
  // With directories on, ".." and SUB are listed first, each with <DIR> in the size column, and
  // A.TXT follows.
  ASSERT_EQ(Lines(w).size(), 3u);
  EXPECT_EQ(Lines(w)[0].substr(0, 18), "..           <DIR>");
  EXPECT_EQ(Lines(w)[1].substr(0, 18), "SUB          <DIR>");
  EXPECT_EQ(Lines(w)[2].substr(0, 21), "A.TXT               3");
  Command(w, IDM_DIR_SHORT);
  // The short form puts each directory name in brackets and pads every name to 12 characters.
  EXPECT_EQ(Lines(w), (V{"[..]        ", "[SUB]       ", "A.TXT       "}));
  // Closed and opened again by its tool: still listing directories.
  SendMessageA(w, WM_CLOSE, 0, 0);
  // The close and reopen come through OpenAt with directories wanted, so the check mark below
  // comes from the tool and not from a toggle.
  HWND again = OpenAt(dir_, 0, 0, true);
  EXPECT_TRUE(Checked(again, IDM_DIR_DIRS));
  EXPECT_EQ(Names(again), (V{"..", "SUB", "A.TXT"}));
  Command(again, IDM_DIR_DIRS);
  EXPECT_EQ(Names(again), (V{"A.TXT"}));
  // Off, Backspace changes nothing and a double-click runs the file as
  // it always did.
  Key(again, VK_BACK);
  {
    BoxAnswerer answers({"OK"});
    DoubleClick(again, 1);
    auto seen = answers.SeenWhenReturned();
    ASSERT_EQ(seen.size(), 1u);
    // rfind from position 0 checks that the box text starts with this message.
    EXPECT_EQ(seen[0].text.rfind("File is not runnable.", 0), 0u) << seen[0].text;
  }
  EXPECT_EQ(DirWindowPath(again), DosPath(dir_));
}

TEST_F(BrowseTest, IntoASubDirectoryAndBackWithTheTitleFollowing) {
  HWND w = OpenAt(dir_, 0, 0);
  // Rows here are numbered from 1, so row 2 is SUB; the same numbering applies to the later clicks
  // in this file.
  DoubleClick(w, 2);  // SUB
  EXPECT_EQ(DirWindowPath(w), DosPath(sub_));
  EXPECT_EQ(Title(w), DosPath(sub_));
  EXPECT_EQ(Names(w), (V{"..", "DEEP", "INNER.TXT"}));
  EXPECT_TRUE(Selected(w).empty());
  // Enter on a directory line goes in too.
  Key(w, VK_DOWN);
  Key(w, VK_DOWN);
  Key(w, VK_RETURN);
  EXPECT_EQ(Title(w), DosPath(sub_ + "\\DEEP"));
  EXPECT_EQ(Names(w), (V{"..", "OLD.DAT"}));
  // Backspace goes up with the cursor on the directory it came from.
  Key(w, VK_BACK);
  EXPECT_EQ(Title(w), DosPath(sub_));
  // The cursor counts rows as RowPoint does, so 2 is DEEP's row; the selection counts listed
  // entries from 0, so index 1 is the same DEEP line.
  EXPECT_EQ(DirWindowOf(w)->cursor, 2);
  EXPECT_EQ(Selected(w), (std::vector<int>{1}));
  // ".." by a double-click.
  DoubleClick(w, 1);
  EXPECT_EQ(Title(w), DosPath(dir_));
  EXPECT_EQ(DirWindowOf(w)->cursor, 2);
  // Update reads the directory shown, not the one the window opened on.
  MakeFile("b.txt", 1);
  Command(w, IDM_DIR_UPDATE);
  EXPECT_EQ(Names(w), (V{"..", "SUB", "A.TXT", "B.TXT"}));
}

TEST_F(BrowseTest, BackspaceAtARootDoesNothingAndARootHasNoParentLine) {
  // The drive's root is a true root, so the window has no ".." line and SUB moves up to row 1.
  PrivateDrive drive(dir_);
  ASSERT_NE(drive.letter(), 0);
  HWND w = OpenAt(drive.root(), 0, 0);
  EXPECT_EQ(Names(w), (V{"SUB", "A.TXT"}));
  Key(w, VK_BACK);
  EXPECT_EQ(DirWindowPath(w), drive.root());
  DoubleClick(w, 1);
  // drive.root() ends with a backslash, so "SUB" is appended to it directly.
  EXPECT_EQ(DirWindowPath(w), drive.root() + "SUB");
  Key(w, VK_BACK);
  EXPECT_EQ(DirWindowPath(w), drive.root());
  EXPECT_EQ(Title(w), drive.root());
  // The window is destroyed while the drive still exists, before the drive's destructor runs at
  // the end of the test.
  DestroyWindow(w);
}

TEST_F(BrowseTest, ADirectoryDraggedIsCopiedThenMovedAsAWholeTree) {
  std::string target = Other("TARGET"), moved = Other("MOVED");
  HWND src = OpenAt(dir_, 0, 0);
  HWND dst = OpenAt(target, 440, 0);
  Click(src, 1);  // "..": never part of an operation
  Click(src, 2);  // SUB
  {
    BoxAnswerer answers({"OK"});
    // A left-button drag copies; the count in the box leaves out "..", and the destination is
    // shown with a trailing backslash.
    FileDrag(src, 2, Middle(dst));
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Copy 1 files to " + DirWindowPath(dst) + "\\");
  }
  ExpectTreeAt(target + "\\SUB");
  EXPECT_EQ(Names(dst), (V{"..", "SUB"}));
  EXPECT_TRUE(IsDirectory(sub_));

  HWND dst2 = OpenAt(moved, 440, 320);
  // This window is opened on SUB itself so the test can check that it follows the move.
  HWND inside = OpenAt(sub_, 0, 320);
  {
    BoxAnswerer answers({"OK"});
    FileDrag(src, 2, Middle(dst2), true);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  ExpectTreeAt(moved + "\\SUB");
  EXPECT_FALSE(IsDirectory(sub_));
  EXPECT_EQ(Names(src), (V{"..", "A.TXT"}));
  // A window on the moved directory follows it.
  EXPECT_EQ(DirWindowPath(inside), DosPath(moved + "\\SUB"));
  EXPECT_EQ(Names(inside), (V{"..", "DEEP", "INNER.TXT"}));
}

TEST_F(BrowseTest, TheDialogsCopyAndMoveATreeAcrossDrivesAndRenameIt) {
  // The directory is on drive Z:, so the copy and move cross drives. The tick count in the name
  // keeps runs apart.
  std::string other = FormatText("Z:\\tmp\\browse-%lu", static_cast<unsigned long>(GetTickCount()));
  ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr)) << other;
  HWND w = OpenAt(dir_, 0, 0);
  Click(w, 2);
  AnswerDialog(IDC_FILE_TO, (other + "\\COPY").c_str(), "OK");
  Command(w, IDM_DIR_COPY);
  JoinHelper();
  ExpectTreeAt(other + "\\COPY");
  Click(w, 2);
  // Only a directory is given as the destination, so SUB keeps its name under it.
  AnswerDialog(IDC_FILE_TO, other.c_str(), "OK");
  Command(w, IDM_DIR_MOVE);
  JoinHelper();
  ExpectTreeAt(other + "\\SUB");
  EXPECT_FALSE(IsDirectory(sub_));
  EXPECT_EQ(Names(w), (V{"..", "A.TXT"}));
  // Renamed in place.
  CreateDirectoryA((dir_ + "\\NEWDIR").c_str(), nullptr);
  Command(w, IDM_DIR_UPDATE);
  Click(w, 2);
  AnswerDialog(IDC_FILE_TO, "RENAMED", "OK");
  Command(w, IDM_DIR_RENAME);
  JoinHelper();
  EXPECT_TRUE(IsDirectory(dir_ + "\\RENAMED"));
  EXPECT_EQ(Names(w), (V{"..", "RENAMED", "A.TXT"}));
  // `other` is not under temp_, so it is removed by hand: the files first, then the directories
  // from the deepest up, because RemoveDirectoryA takes only empty directories.
  for (const char* p :
       {"\\COPY\\DEEP\\OLD.DAT", "\\COPY\\INNER.TXT", "\\SUB\\DEEP\\OLD.DAT", "\\SUB\\INNER.TXT"})
    DeleteFileA((other + p).c_str());
  for (const char* p : {"\\COPY\\DEEP", "\\COPY", "\\SUB\\DEEP", "\\SUB", ""})
    RemoveDirectoryA((other + p).c_str());
}

TEST_F(BrowseTest, ADeletedDirectoryGoesToTheTrashAsATreeOrForGoodWithTrashOff) {
  const std::string trash = GetTrashDir();
  HWND w = OpenAt(dir_, 0, 0);
  HWND inside = OpenAt(sub_, 440, 0);
  Click(w, 2);
  std::string offered;
  AnswerDialog(IDC_FILE_NAMES, nullptr, "OK", nullptr, &offered);
  Command(w, IDM_DIR_DELETE);
  JoinHelper();
  // This is the exact name list the delete dialog offered for the selection.
  EXPECT_EQ(offered, "SUB. ");
  EXPECT_FALSE(IsDirectory(sub_));
  ExpectTreeAt(trash + "\\SUB");
  EXPECT_EQ(Names(w), (V{"..", "A.TXT"}));
  // Messages are pumped before the check, giving the window on SUB time to go.
  PumpFor(300);
  EXPECT_FALSE(IsWindow(inside));  // its directory is gone

  // A second tree of that name replaces the one in the trash.
  CreateDirectoryA(sub_.c_str(), nullptr);
  MakeFile("second.txt", 2, sub_);
  Command(w, IDM_DIR_UPDATE);
  Click(w, 2);
  AnswerDialog(IDC_FILE_NAMES, nullptr, "OK");
  Command(w, IDM_DIR_DELETE);
  JoinHelper();
  // The trash now holds only the second tree: SECOND.TXT is there and the first tree's DEEP is
  // gone, so a tree of the same name is replaced, not merged.
  EXPECT_EQ(ReadFileText(trash + "\\SUB\\SECOND.TXT"), "xx");
  EXPECT_FALSE(IsDirectory(trash + "\\SUB\\DEEP"));

  g_shell.settings = kTrashManagementOff;
  CreateDirectoryA((dir_ + "\\GONE").c_str(), nullptr);
  MakeFile("f.txt", 1, dir_ + "\\GONE");
  Command(w, IDM_DIR_UPDATE);
  // GONE is the only directory, so it is row 2.
  Click(w, 2);
  AnswerDialog(IDC_FILE_NAMES, nullptr, "OK");
  Command(w, IDM_DIR_DELETE);
  JoinHelper();
  EXPECT_FALSE(IsDirectory(dir_ + "\\GONE"));
  EXPECT_FALSE(IsDirectory(trash + "\\GONE"));
  RemoveQuietly(trash + "\\SUB");
}

TEST_F(BrowseTest, CommandsThatCannotTakeADirectorySaySoAndNoTreeGoesIntoItself) {
  HWND w = OpenAt(dir_, 0, 0);
  Click(w, 2);
  const std::string refused = "This command cannot be used on a directory. Select files only.";
  // Both commands refuse a selected directory with the same error box.
  for (int id : {IDM_DIR_OPENWITH, IDM_DIR_MAKEUSER}) {
    BoxAnswerer answers({"OK"});
    Command(w, id);
    auto seen = answers.SeenWhenReturned();
    ASSERT_EQ(seen.size(), 1u) << id;
    EXPECT_EQ(seen[0].text, refused);
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
  }
  // Select All and Enter with the cursor on a file: the directories
  // selected stop the run before anything starts.
  Command(w, IDM_DIR_SELECTALL);
  // Cursor 3 is A.TXT's row (after ".." on row 1 and SUB on row 2).
  DirWindowOf(w)->cursor = 3;
  {
    BoxAnswerer answers({"OK"});
    Key(w, VK_RETURN);
    auto seen = answers.SeenWhenReturned();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, refused);
  }
  // Into its own sub-tree: asked, then refused; nothing is made there.
  HWND deep = OpenAt(sub_ + "\\DEEP", 440, 0);
  Click(w, 2);
  {
    // Two boxes come up: the copy question first, then the refusal.
    BoxAnswerer answers({"OK", "OK"});
    FileDrag(w, 2, Middle(deep));
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "A directory cannot be copied or moved into itself.");
  }
  EXPECT_FALSE(IsDirectory(sub_ + "\\DEEP\\SUB"));
  EXPECT_EQ(Names(deep), (V{"..", "OLD.DAT"}));
}

TEST_F(BrowseTest, WithLongNamesTheLinesTheTitleAndTheCommandsUseTheLongName) {
  SetIni("LongNames", "1");
  const std::string projects = dir_ + "\\My Projects";
  CreateDirectoryA(projects.c_str(), nullptr);
  MakeFile("plan one.txt", 4, projects);
  HWND w = OpenAt(dir_, 0, 0);
  // With long names, entries show as on disk: "My Projects" sorts before SUB and a.txt keeps its
  // lower case.
  EXPECT_EQ(Names(w), (V{"..", "My Projects", "SUB", "a.txt"}));
  DoubleClick(w, 2);
  wchar_t title[300] = {};
  GetWindowTextW(w, title, 300);
  EXPECT_EQ(std::wstring(title), WideFromAnsi(projects));
  // The title shows the long name, read wide to compare it exactly, while the window's path stays
  // in the DosPath form.
  EXPECT_EQ(DirWindowPath(w), DosPath(projects));
  EXPECT_EQ(Names(w), (V{"..", "plan one.txt"}));
  Key(w, VK_BACK);
  EXPECT_EQ(DirWindowPath(w), DosPath(dir_));
  EXPECT_EQ(DirWindowOf(w)->cursor, 2);
  // Copied by the dialog under its long name, blanks and all.
  std::string target = Other("TARGET");
  AnswerDialog(IDC_FILE_TO, target.c_str(), "OK");
  Command(w, IDM_DIR_COPY);
  JoinHelper();
  EXPECT_EQ(ReadFileText(target + "\\My Projects\\plan one.txt"), "xxxx");
}

}  // namespace
