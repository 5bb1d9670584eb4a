// Directory windows on real directories: opening and placement, the title,
// the list and its painting, scrolling, the View menu and the Partial
// dialog, and the view settings kept in the owner tool.
#include "shell/dirwin/dirwnd.h"

#include <thread>

#include "shell/core/launch.h"
#include "shell/dirwin/readdir.h"
#include "shell/resources/resource.h"
#include "tests/win/dirwin_rig.h"

namespace {

// The three files are made out of name order: beta first, then alpha, then a subdirectory. The
// expected list holds only the two files, upper-cased and by name. So in the default view the
// window sorts its entries and leaves the subdirectory out.
TEST_F(DirWinTest, OpensOnTheCurrentDirectoryWithItsFilesAndTheViewMenu) {
  MakeFile("beta.txt", 10);
  MakeFile("alpha.exe", 20);
  CreateDirectoryA((dir_ + "\\SUBDIR").c_str(), nullptr);
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(DirWindowPath(w), DosPath(dir_));
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  EXPECT_STREQ(cls, "QX_Dir");
  LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(Names(w), (std::vector<std::string>{"ALPHA.EXE", "BETA.TXT"}));
  // Checked returns one checked item from each group of the View menu. A new window starts long,
  // all files, by name.
  EXPECT_EQ(Checked(w), (std::vector<int>{IDM_DIR_LONG, IDM_DIR_ALL, IDM_DIR_BYNAME}));
  // DirWindowOf finds nothing behind the tool's own window. For the directory window, it gives a
  // record whose window field points back at that same handle.
  EXPECT_EQ(DirWindowOf(Win(dirTool_)), nullptr);
  EXPECT_EQ(DirWindowOf(w)->window, w);
  // Long: 47 characters wide, 15 lines high.
  RECT r{};
  GetWindowRect(w, &r);
  // The outer width is 47 character cells plus two sizing frames and one vertical scroll bar. For
  // example, with cells 8 pixels wide, frames of 4 and a bar of 17, that is 376 + 8 + 17 = 401.
  // The height below has no frame term: it is exactly 15 line heights.
  EXPECT_EQ(r.right - r.left, 47 * g_shell.charWidth + 2 * GetSystemMetrics(SM_CXFRAME) +
                                  GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(r.bottom - r.top, 15 * g_shell.lineHeight);
}

TEST_F(DirWinTest, ListsALargeDirectoryWholeAndInOrderWithItsScrollBar) {
  // More files than are read in one go while the window comes up, made in
  // no particular order.
  const int n = 1100;
  for (int i = 0; i < n; ++i) {
    // 7919 is prime and does not divide 1100, so k takes every value from 0 to 1099 exactly once,
    // in scrambled order. For example, i = 1 gives k = 219. Every third k (0, 3, 6, …) gets .doc,
    // and the size cycles through 0 to 4 bytes.
    const int k = (i * 7919) % n;
    MakeFile("f" + std::to_string(k) + (k % 3 ? ".txt" : ".doc"), static_cast<std::size_t>(k % 5));
  }
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  std::vector<DirEntry> read;
  // The same directory is read again directly, sorted by name. The window's list must equal it
  // entry for entry, which shows that no part of the read was lost or reordered while the window
  // came up.
  ASSERT_EQ(ReadDirectory("*.*", kSortName, read), 1);
  std::vector<std::string> want;
  for (const DirEntry& e : read) want.push_back(e.name + "." + e.extension);
  const std::vector<std::string> names = Names(w);
  EXPECT_EQ(names, want);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(n));
  // Names compare as text, not as numbers. F10 comes third, before F100, and F999 comes last. k =
  // 0 and k = 999 are multiples of 3, so they end in .DOC; k = 1 and k = 10 end in .TXT.
  EXPECT_EQ(names.front(), "F0.DOC");
  EXPECT_EQ(names[1], "F1.TXT");
  EXPECT_EQ(names[2], "F10.TXT");
  EXPECT_EQ(names.back(), "F999.DOC");
  RECT client{};
  GetClientRect(w, &client);
  // rows is the count of whole lines the client area can show.
  const int rows = client.bottom / g_shell.lineHeight;
  int low = -1, high = -1;
  GetScrollRange(w, SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  // The range reaches two past n - rows, so one empty row can show above the list and one below
  // it. With 14 rows, for example, the maximum is 1100 - 14 + 2 = 1088.
  EXPECT_EQ(high, n - rows + 2);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  // The first screen is painted: the top row empty, F0.DOC below it.
  EXPECT_EQ(BlackPixels(w, 0), 0);
  // BlackPixels counts dark pixels in the line that starts at the given height. The first line is
  // left blank, so the first entry sits one line height down.
  EXPECT_GT(BlackPixels(w, g_shell.lineHeight), 0);
  SaveWindowShot(w, "dirwindow-large.bmp");
  // The bar follows a list that grows while its thumb stays at the top.
  for (int i = 0; i < 5; ++i) MakeFile("g" + std::to_string(i) + ".txt", 1);
  // Update re-reads the directory. The range must grow by the five new files while the thumb stays
  // at 0.
  Command(w, IDM_DIR_UPDATE);
  GetScrollRange(w, SB_VERT, &low, &high);
  EXPECT_EQ(high, n + 5 - rows + 2);
}

TEST_F(DirWinTest, AutomaticPlacementFillsTheFourCellsInTurn) {
  // A companion (no tree) starts the cycle again in the top-left cell.
  HWND first = Open(dirTool_, true);
  // Each cell is the size of one long window, so the expected corners below are multiples of that
  // window's outer width and height.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Corner(first).x, 0);
  EXPECT_EQ(Corner(first).y, 0);
  const int w =
      47 * g_shell.charWidth + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL);
  const int h = 15 * g_shell.lineHeight;
  // Each further window takes the next cell in turn: right of the first, below it, diagonally
  // across, and then back at the origin. That makes four cells in all.
  std::vector<POINT> want{{w, 0}, {0, h}, {w, h}, {0, 0}};
  for (POINT p : want) {
    HWND next = Open(dirTool_);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Corner(next).x, p.x);
    EXPECT_EQ(Corner(next).y, p.y);
  }
  // A given rectangle is taken as it is.
  EnterDir(dir_);
  // The window opens on the directory just entered. Only the left, top and width are checked
  // against the given 33, 44 and 300.
  HWND placed = OpenDirWindow(Win(dirTool_), nullptr, false, 33, 44, 300, 200);
  RECT r{};
  GetWindowRect(placed, &r);
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, 44);
  EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(DirWinTest, ViewSettingsAreKeptInTheDirToolAcrossCloseAndReopen) {
  MakeFile("big.dat", 3000);
  MakeFile("small.dat", 10);
  MakeFile("mid.txt", 500);
  HWND w = Open(dirTool_);
  ClearState(kModified);
  // The third entry is selected and the cursor is put on the fourth line, so the test can see that
  // sorting resets both.
  DirWindowOf(w)->entries[2].selected = 1;
  DirWindowOf(w)->cursor = 3;
  Command(w, IDM_DIR_BYSIZE);
  // By size puts the largest first: 3000, then 500, then 10 bytes.
  EXPECT_EQ(Names(w), (std::vector<std::string>{"BIG.DAT", "MID.TXT", "SMALL.DAT"}));
  EXPECT_EQ(Selected(w), std::vector<int>{});  // a new order drops the selection
  EXPECT_EQ(DirWindowOf(w)->cursor, 0);
  // Changing the sort rewrites the tool's stored arguments at once and raises the modified state.
  // The expected bytes are compared as they stand.
  EXPECT_EQ(LockTool(dirTool_)->arguments, std::string("A\xBD\x84\x80*.*"));
  EXPECT_TRUE(StateIs(kModified));
  Command(w, IDM_DIR_SHORT);
  EXPECT_EQ(Checked(w), (std::vector<int>{IDM_DIR_SHORT, IDM_DIR_ALL, IDM_DIR_BYSIZE}));
  RECT r{};
  GetWindowRect(w, &r);
  // The short view narrows the window to 16 character cells, with the same frame and scroll-bar
  // terms as before.
  EXPECT_EQ(r.right - r.left, 16 * g_shell.charWidth + 2 * GetSystemMetrics(SM_CXFRAME) +
                                  GetSystemMetrics(SM_CXVSCROLL));
  SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  // Closing writes the view back into the tool again, so the short view is stored as well.
  EXPECT_EQ(LockTool(dirTool_)->arguments, std::string("A\x81\x84\x80*.*"));
  HWND again = Open(dirTool_);
  EXPECT_EQ(Names(again), (std::vector<std::string>{"BIG.DAT", "MID.TXT", "SMALL.DAT"}));
  EXPECT_EQ(Checked(again), (std::vector<int>{IDM_DIR_SHORT, IDM_DIR_ALL, IDM_DIR_BYSIZE}));
  // In the short view each line is the name padded to 12 characters: BIG.DAT is 7 characters plus
  // 5 spaces.
  EXPECT_EQ(Lines(again)[0], "BIG.DAT     ");
  // Update re-reads without touching the settings.
  MakeFile("zzz.txt", 1);
  ClearState(kModified);
  // Update lists the new file, but it writes nothing into the tool, so the modified state stays
  // clear.
  Command(again, IDM_DIR_UPDATE);
  EXPECT_EQ(Names(again).size(), 4u);
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(DirWinTest, AWindowOfTheTrashOpensLongAndStoresNothing) {
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 120, 10);
  // The arguments are emptied so that any view written into them on close would show up.
  SetToolText(LockTool(trash)->arguments, "");
  HWND w = Open(trash);
  ASSERT_NE(w, nullptr);
  Command(w, IDM_DIR_SHORT);
  Command(w, IDM_DIR_BYDATE);
  SendMessageA(w, WM_CLOSE, 0, 0);
  // Short view and date order were both chosen, yet nothing was written, and reopening gives the
  // default view.
  EXPECT_EQ(LockTool(trash)->arguments, "");
  HWND again = Open(trash);
  EXPECT_EQ(Checked(again), (std::vector<int>{IDM_DIR_LONG, IDM_DIR_ALL, IDM_DIR_BYNAME}));
}

TEST_F(DirWinTest, FiltersProgramsAllAndPartialWithItsDialog) {
  for (const char* n : {"a.exe", "b.com", "c.bat", "d.pif", "e.txt", "f.doc"}) MakeFile(n, 1);
  HWND w = Open(dirTool_);
  // Programs shows only the four program extensions. Its file spec joins them with single spaces.
  Command(w, IDM_DIR_PROGRAMS);
  EXPECT_EQ(Names(w), (std::vector<std::string>{"A.EXE", "B.COM", "C.BAT", "D.PIF"}));
  EXPECT_EQ(Checked(w), (std::vector<int>{IDM_DIR_LONG, IDM_DIR_PROGRAMS, IDM_DIR_BYNAME}));
  EXPECT_EQ(DirWindowOf(w)->view.fileSpec, "*.exe *.com *.bat *.pif");

  std::string label;
  // AnswerPartial sets up a helper that types the text, presses OK and captures the field's label;
  // JoinHelper waits for it. The text uses a comma although the label speaks of spaces, and both
  // extensions are still matched.
  AnswerPartial("*.txt,*.doc", "OK", &label);
  Command(w, IDM_DIR_PARTIAL);
  JoinHelper();
  EXPECT_EQ(label, "&Partial:\nYou can enter multiple file specifications separated by spaces.");
  EXPECT_EQ(Names(w), (std::vector<std::string>{"E.TXT", "F.DOC"}));
  EXPECT_EQ(Checked(w), (std::vector<int>{IDM_DIR_LONG, IDM_DIR_PARTIAL, IDM_DIR_BYNAME}));
  // The stored arguments end with the spec exactly as it was typed, comma included.
  EXPECT_EQ(LockTool(dirTool_)->arguments, std::string("A\xBD\x81\x80*.txt,*.doc"));

  // The dialog offers the text entered last; Cancel changes nothing.
  std::string offered;
  // With no text to type, the field is left as the dialog filled it, and offered captures that
  // text.
  AnswerPartial(nullptr, "Cancel", nullptr, &offered);
  Command(w, IDM_DIR_PARTIAL);
  JoinHelper();
  EXPECT_EQ(offered, "*.txt,*.doc");
  EXPECT_EQ(Names(w).size(), 2u);
  // An empty entry means all files.
  AnswerPartial("", "OK");
  // An empty spec switches the check back to All and lists all six files.
  Command(w, IDM_DIR_PARTIAL);
  JoinHelper();
  EXPECT_EQ(Names(w).size(), 6u);
  EXPECT_EQ(Checked(w), (std::vector<int>{IDM_DIR_LONG, IDM_DIR_ALL, IDM_DIR_BYNAME}));
  Command(w, IDM_DIR_PROGRAMS);
  Command(w, IDM_DIR_ALL);
  EXPECT_EQ(Names(w).size(), 6u);
}

TEST_F(DirWinTest, ScrollsByLinePageThumbAndKeepsAnEmptyRowAtEitherEnd) {
  for (int i = 0; i < 60; ++i) MakeFile("f" + std::to_string(100 + i) + ".txt", 1);
  HWND w = Open(dirTool_);
  DirWindow* dw = DirWindowOf(w);
  RECT client{};
  GetClientRect(w, &client);
  const int rows = client.bottom / g_shell.lineHeight;
  // 60 files give a maximum of 60 - rows + 2, which leaves an empty row at either end as before.
  EXPECT_EQ(dw->vScrollMax, 60 - rows + 2);
  EXPECT_EQ(dw->vScrollPos, 0);
  SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 1);
  SendMessageA(w, WM_VSCROLL, SB_PAGEDOWN, 0);
  // One line down and then one page down: the page moves by a full screen of rows, giving 1 +
  // rows.
  EXPECT_EQ(dw->vScrollPos, 1 + rows);
  SendMessageA(w, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(dw->vScrollPos, dw->vScrollMax);
  // Moves past either end are clamped: line down at the bottom and line up at the top leave the
  // position where it was.
  SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(dw->vScrollPos, dw->vScrollMax);
  SendMessageA(w, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(dw->vScrollPos, 0);
  SendMessageA(w, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(dw->vScrollPos, 0);
  // The list follows the vertical thumb while it moves; the horizontal one
  // only when it is let go.
  SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), 0);
  // Tracking moves the vertical position at once. The release at the same spot then changes
  // nothing.
  EXPECT_EQ(dw->vScrollPos, 7);
  SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
  EXPECT_EQ(dw->vScrollPos, 7);
  // Shrinking the window to a few columns gives the horizontal bar a range
  // after the next paint.
  SetWindowPos(w, nullptr, 0, 0, 20 * g_shell.charWidth, 200, SWP_NOMOVE | SWP_NOZORDER);
  // The window is 20 character cells wide. After it paints and is updated, the horizontal range
  // must exceed 8, so one page right fits inside it.
  UpdateWindow(w);
  Command(w, IDM_DIR_UPDATE);
  ASSERT_GT(dw->hScrollMax, 8);
  SendMessageA(w, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
  // Tracking the horizontal thumb leaves the position at 0; only a release or a step moves it.
  EXPECT_EQ(dw->hScrollPos, 0);
  SendMessageA(w, WM_HSCROLL, SB_PAGEDOWN, 0);
  // In this window a page right moves 8 columns. The following line left gives 7, and the bar's
  // own position matches the stored one.
  EXPECT_EQ(dw->hScrollPos, 8);
  SendMessageA(w, WM_HSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(dw->hScrollPos, 7);
  EXPECT_EQ(GetScrollPos(w, SB_HORZ), 7);
}

TEST_F(DirWinTest, PaintsSelectedLinesInvertedAndTheTopRowEmpty) {
  MakeFile("one.txt", 1);
  MakeFile("two.txt", 2);
  HWND w = Open(dirTool_);
  DirWindow* dw = DirWindowOf(w);
  // TWO.TXT, the second entry, is marked selected. The window is then repainted so the marking
  // shows.
  dw->entries[1].selected = 1;
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  // In the long view a line is 45 characters, two fewer than the 47 cells of the window's width.
  EXPECT_EQ(dw->lineWidth, 45);
  const int lh = g_shell.lineHeight;
  EXPECT_EQ(BlackPixels(w, 0), 0);          // the empty top row
  EXPECT_LT(BlackPixels(w, lh), 1000);      // ONE.TXT: black text on white
  // A selected line is drawn white on black, so its row holds far more dark pixels than the plain
  // line above it.
  EXPECT_GT(BlackPixels(w, 2 * lh), 2500);  // TWO.TXT: white on black
  EXPECT_EQ(BlackPixels(w, 3 * lh), 0);     // below the list
}

TEST_F(DirWinTest, SetDirWindowPathMovesTheWindowAndAFailedOneKeepsIt) {
  MakeFile("here.txt", 1);
  HWND w = Open(dirTool_);
  // OTHER is made in the temporary root, not inside the listed directory.
  std::string sub = temp_ / "OTHER";  // beside the listed directory
  CreateDirectoryA(sub.c_str(), nullptr);
  WriteFileText(sub + "\\there.txt", "x");
  // A successful move returns 1 and relists the window from the new directory.
  ASSERT_EQ(SetDirWindowPath(w, sub), 1);
  EXPECT_EQ(DirWindowPath(w), sub);
  EXPECT_EQ(Names(w), std::vector<std::string>{"THERE.TXT"});
  {
    // A directory that does not exist gives 0 and exactly one message box, which is answered OK.
    // The window keeps its old path and list.
    BoxAnswerer answers({"OK"});
    EXPECT_EQ(SetDirWindowPath(w, temp_ / "MISSING"), 0);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(DirWindowPath(w), sub);
  EXPECT_EQ(Names(w), std::vector<std::string>{"THERE.TXT"});
  EnterDir(dir_);
  // ChangeDirToWindow makes the window's directory current, moving away from the directory that
  // was just entered.
  EXPECT_EQ(ChangeDirToWindow(w), 1);
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_EQ(DosPath(cwd), DosPath(sub));
}

}  // namespace
