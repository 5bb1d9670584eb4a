// Tree windows on a small drive of their own: the title, the drawing of
// the lines, keys and mouse, the directory commands with their dialogs,
// the companion directory window, and the tree's half of the rename
// dialog.
#include "shell/tree/treewnd.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "shell/core/drives.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "shell/tree/treescan.h"
#include "tests/win/privatedrive.h"
#include "tests/win/toolrig.h"

namespace {

std::string Title(HWND w) {
  char s[128] = {};
  GetWindowTextA(w, s, sizeof s);
  return s;
}

std::string Cwd() {
  char s[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof s, s);
  return s;
}

// The lines of a tree as "name/depth".
std::vector<std::string> Lines(const DirTree& t) {
  // Includes the root line at depth 0, whose name is the drive root, for example "X:\/0".
  std::vector<std::string> out;
  for (std::uint16_t slot : t.lines) {
    const DirNode& n = t.nodes[slot];
    out.push_back(std::string(NodeName(n)) + "/" + std::to_string(n.depth));
  }
  return out;
}

std::vector<std::string> MenuItems(HMENU menu) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    UINT id = GetMenuItemID(menu, i);
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // Separators have no text and show as "-". Other items read "text=id", for example
    // "&Reload=127".
    out.push_back(text[0] ? std::string(text) + "=" + std::to_string(id) : "-");
  }
  return out;
}

// Fills the edit fields of the next dialog of this process, then presses
// a button, the way a user would; further boxes are answered in order.
class DialogFiller {
 public:
  // finalButton, when given, is pressed on the dialog once the later boxes
  // are answered (the dialog stays after a refused name).
  DialogFiller(std::vector<std::pair<int, std::string>> fields, std::string button,
               std::vector<std::string> laterAnswers = {}, std::string finalButton = {})
      : fields_(std::move(fields)),
        button_(std::move(button)),
        later_(std::move(laterAnswers)),
        final_(std::move(finalButton)) {
    // The thread starts in the constructor because the command that opens the dialog is sent from
    // this thread, and that send does not return until the dialog has closed.
    thread_ = std::thread([this] { Run(); });
  }
  ~DialogFiller() {
    // The destructor still joins the thread, so a filler whose Seen() is never called keeps this
    // thread waiting until its thread has finished.
    if (thread_.joinable()) thread_.join();
  }
  DialogFiller(const DialogFiller&) = delete;
  DialogFiller& operator=(const DialogFiller&) = delete;
  // The dialog as filled in, then each later box.
  std::vector<BoxSeen> Seen() {
    // seen_ and initial are written by the thread, so they are read only after it has been joined
    // here.
    if (thread_.joinable()) thread_.join();
    return seen_;
  }
  // What the dialog's fields held when it appeared.
  std::vector<std::string> initial;

 private:
  // Up to 10 s are allowed for the dialog. initial records each field before it is overwritten,
  // then the box is read and button_ pressed. Each later box is found while skipping every box
  // already handled, so the same dialog is never answered twice.
  void Run() {
    HWND box = WaitForBox(GetCurrentProcessId(), 10000);
    if (!box) return;
    for (auto& f : fields_) {
      char text[256] = {};
      GetDlgItemTextA(box, f.first, text, sizeof text);
      initial.push_back(text);
      SetDlgItemTextA(box, f.first, f.second.c_str());
    }
    seen_.push_back(ReadBox(box));
    PressButton(box, button_);
    std::vector<HWND> skip{box};
    for (const std::string& answer : later_) {
      HWND next = WaitForBox(GetCurrentProcessId(), 10000, skip);
      if (!next) return;
      seen_.push_back(ReadBox(next));
      PressButton(next, answer);
      skip.push_back(next);
      // This gives the box just answered time to go before the next wait starts.
      Sleep(100);
    }
    // The final button is retried every 50 ms for up to 5 s, and the retries stop early once the
    // dialog has closed.
    if (!final_.empty()) {
      // Pressed only once the refusal has gone and the dialog has its
      // buttons back.
      for (int i = 0; i < 100 && IsWindow(box) && !PressButton(box, final_); ++i) Sleep(50);
    }
  }
  std::vector<std::pair<int, std::string>> fields_;
  std::string button_;
  std::vector<std::string> later_;
  std::string final_;
  std::vector<BoxSeen> seen_;
  std::thread thread_;
};

// Five rounds of draining the queue, about 100 ms in all, so posted messages such as a reload on
// another tree get handled.
void Pump() {
  MSG m;
  for (int i = 0; i < 5; ++i) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(20);
  }
}

class TreeWindowTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    root_ = temp_ / "DRIVE";
    for (const char* d : {"", "\\WINDOWS", "\\DOS", "\\WINDOWS\\SYSTEM"})
      ASSERT_TRUE(CreateDirectoryA((root_ + d).c_str(), nullptr)) << d;
    // PrivateDrive maps root_ to a letter of its own, so line numbers and paths in these tests
    // depend only on the three directories made above.
    drive_ = std::make_unique<PrivateDrive>(root_);
    ASSERT_NE(drive_->letter(), 0) << "no drive letter could be mapped";
    letter_ = drive_->letter();
    top_ = MakeDesk("Top", 1, 10, 10);
    tool_ = Make(ToolType::Tree, "Tree", top_, 900, 10, 0, Root().c_str());
    // From the companion test, the fourth byte records whether a companion should reopen: 0x80
    // when it should not, 0x81 when it should.
    SetToolText(LockTool(tool_)->arguments, "A\x81\x81\x80*.*");
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) SendMessageA(w, WM_CLOSE, 0, 0);
    Pump();
    SetCurrentDirectoryA("C:\\");
    drive_.reset();
    ToolTest::TearDown();
  }
  std::string Root() const { return std::string(1, letter_) + ":\\"; }
  HWND Open(int x = 0, int y = 0, int width = 300, int height = 400) {
    // The window opens on the drive of the directory entered just before, which is why each Open
    // enters that drive's root first.
    EXPECT_EQ(EnterDir(Root()), 1);
    HWND w = OpenTreeWindow(Win(tool_), x, y, width, height);
    if (w) windows_.push_back(w);
    return w;
  }
  static TreeWindow& T(HWND w) { return *TreeWindowOf(w); }
  // Client size that shows exactly n lines.
  static void ShowLines(HWND w, int n) {
    RECT r{0, 0, 200, n * g_shell.lineHeight};
    // Passing TRUE for the menu turns the wanted client size into a window size that includes the
    // caption and the menu bar.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)), TRUE, 0);
    SetWindowPos(w, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    RECT c{};
    GetClientRect(w, &c);
    // A menu bar that wraps makes the client smaller: make up for it.
    int missing = n * g_shell.lineHeight - c.bottom;
    if (missing > 0)
      SetWindowPos(w, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + missing,
                   SWP_NOMOVE | SWP_NOZORDER);
  }
  static void Click(HWND w, UINT msg, int column, int line) {
    // Aims at the middle of the character cell; line counts rows of the client area, so under
    // scrolling it is a visible row, not a tree line.
    int x = column * g_shell.charWidth + g_shell.charWidth / 2;
    int y = line * g_shell.lineHeight + g_shell.lineHeight / 2;
    SendMessageA(w, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
  }
  static void Key(HWND w, WPARAM key) { SendMessageA(w, WM_KEYDOWN, key, 0); }
  static void Command(HWND w, int id) { SendMessageA(w, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  int LineOf(HWND w, const char* name) {
    const DirTree& t = T(w).tree;
    for (size_t i = 0; i < t.lines.size(); ++i)
      if (NodeName(t.nodes[t.lines[i]]) == name) return static_cast<int>(i);
    return -1;
  }

  std::string root_;
  std::unique_ptr<PrivateDrive> drive_;
  char letter_ = 0;
  DeskId top_ = 0;
  ToolHandle tool_ = 0;
  std::vector<HWND> windows_;
};

TEST_F(TreeWindowTest, OpensWithTitleSortedLinesAndTheDrivesOfTheMachine) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  EXPECT_STREQ(cls, "QX_Tree");
  EXPECT_EQ(Title(w), std::string("Mavlen - Drive ") + letter_);
  // The tree has the root line and the three directories, sorted, with SYSTEM below WINDOWS.
  EXPECT_EQ(Lines(T(w).tree),
            (std::vector<std::string>{Root() + "/0", "DOS/1", "WINDOWS/1", "SYSTEM/2"}));
  EXPECT_EQ(TreeWindowDrive(w), drive_->drive());
  EXPECT_EQ(TreeWindowDrive(Win(tool_)), 0) << "a tool window is no tree window";

  // Drive A from the resource, then every further drive in order.
  std::vector<std::string> expected{"Drive &A=101"};
  DWORD present = GetLogicalDrives();
  for (int i = 1; i < 26; ++i) {
    if (!(present & (1u << i))) continue;
    std::string root = std::string(1, static_cast<char>('A' + i)) + ":\\";
    // Drive B is listed only when it is removable.
    if (i == 1 && GetDriveTypeA(root.c_str()) != DRIVE_REMOVABLE) continue;
    expected.push_back(std::string("Drive &") + static_cast<char>('A' + i) + "=" +
                       std::to_string(101 + i));
  }
  expected.push_back("-");
  expected.push_back("&Reload=127");
  EXPECT_EQ(MenuItems(GetSubMenu(GetMenu(w), 0)), expected);
  std::vector<std::string> top = MenuItems(GetMenu(w));
  // The menu bar has four top-level menus.
  EXPECT_EQ(top.size(), 4u);
}

TEST_F(TreeWindowTest, AFreshCacheOpensAtOnceAndReloadScansTheDrive) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  SendMessageA(w, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(w));
  std::string cache = TreeCachePath(drive_->drive());
  ASSERT_NE(GetFileAttributesA(cache.c_str()), INVALID_FILE_ATTRIBUTES)
      << "closing saves the cache";
  // NEWDIR is made after the cache was saved on close, so only a scan can show it.
  ASSERT_TRUE(CreateDirectoryA((root_ + "\\NEWDIR").c_str(), nullptr));

  HWND again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(LineOf(again, "NEWDIR"), -1) << "the cache stands in for the disk";
  Command(again, IDM_TREE_RELOAD);
  EXPECT_EQ(LineOf(again, "NEWDIR"), 2);
  EXPECT_EQ(Title(again), std::string("Mavlen - Drive ") + letter_);
}

// The names and the connectors as painted: DOS has a sibling below it, so
// its connector runs on through its row; WINDOWS is the last child, so its
// connector stops at the middle and nothing is drawn there in SYSTEM's row.
TEST_F(TreeWindowTest, PaintsNamesJoinedByConnectorsAndTheSelectionInverted) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC dc = GetDC(w);
  const int cw = g_shell.charWidth, h = g_shell.lineHeight;
  // Depth-1 connectors run in this column. Rows are probed at h/4 and 3h/4 to tell the connector
  // above a line's stroke from the part below it.
  const int x = cw / 2 + 1;
  auto dark = [&](int px, int py) { return GetPixel(dc, px, py) == RGB(0, 0, 0); };
  EXPECT_TRUE(dark(x, 1 * h + 3 * h / 4)) << "DOS's connector goes on below its stroke";
  EXPECT_TRUE(dark(x, 2 * h + h / 4)) << "WINDOWS's connector reaches its stroke";
  EXPECT_FALSE(dark(x, 2 * h + 3 * h / 4)) << "the last child's connector ends at its stroke";
  EXPECT_FALSE(dark(x, 3 * h + h / 2)) << "no line under WINDOWS, which has no later sibling";
  EXPECT_TRUE(dark(2 * cw, 1 * h + h / 2)) << "DOS's stroke to its name";
  // A depth-2 line indents by 2 * 3 columns, so SYSTEM's stroke is probed one column before its
  // name, at 5 * cw.
  EXPECT_TRUE(dark(3 * 2 * cw - cw, 3 * h + h / 2)) << "SYSTEM's stroke";
  // The root line is selected: white on black, so its row is mostly dark.
  int darkInRoot = 0, darkInDos = 0;
  // Both rows are sampled over three character widths. DOS's run is shifted 3 columns to where its
  // depth-1 name starts.
  for (int px = cw / 6; px < cw / 6 + 3 * cw; ++px) {
    darkInRoot += dark(px, h / 2 - 1) || dark(px, 1);
    darkInDos += dark(px + 3 * cw, h + 1);
  }
  EXPECT_GT(darkInRoot, 2 * cw) << "selected line inverted";
  EXPECT_LT(darkInDos, cw) << "other lines in the window's colours";
  ReleaseDC(w, dc);
}

TEST_F(TreeWindowTest, DownOnTheLastVisibleLineScrollsByOneAndSelects) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  ShowLines(w, 3);
  TreeWindow& t = T(w);
  EXPECT_EQ(t.tree.scrollMax, 2);  // 3 lines below the root, 3 shown: count - 3 + 2
  Key(w, VK_DOWN);
  Key(w, VK_DOWN);
  EXPECT_EQ(t.tree.scrollPos, 0);
  EXPECT_EQ(t.tree.selected, 2);
  Key(w, VK_DOWN);  // the cursor was on the last fully visible line
  EXPECT_EQ(t.tree.scrollPos, 1);
  EXPECT_EQ(t.tree.cursor, 3);
  EXPECT_EQ(t.tree.selected, 3);
  // Keyboard selection also makes the directory current.
  EXPECT_EQ(Cwd(), Root() + "WINDOWS\\SYSTEM");
  Key(w, VK_DOWN);
  EXPECT_EQ(t.tree.cursor, 3) << "not past the last line";
  Key(w, VK_HOME);
  EXPECT_EQ(t.tree.scrollPos, 0);
  EXPECT_EQ(t.tree.selected, 0);
  EXPECT_EQ(Cwd(), Root());
  Key(w, VK_END);
  // End scrolls to scrollMax, which is 2.
  EXPECT_EQ(t.tree.scrollPos, 2);
  EXPECT_EQ(t.tree.selected, 3);
  Key(w, VK_UP);
  Key(w, VK_UP);
  EXPECT_EQ(t.tree.scrollPos, 1) << "Up on the first visible line scrolls first";
  EXPECT_EQ(t.tree.selected, 1);
  SendMessageA(w, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(t.tree.scrollPos, 0);
  // The thumb position 5 is clamped to scrollMax, 2.
  SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
  EXPECT_EQ(t.tree.scrollPos, 2) << "kept inside the range";
}

TEST_F(TreeWindowTest, AClickLeftOfANameMovesOnlyTheKeyboardPosition) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  TreeWindow& t = T(w);
  int system = LineOf(w, "SYSTEM");  // depth 2: its name starts at column 6
  // Column 1 is left of SYSTEM's name, so only the cursor moves; selected and the current
  // directory stay on the root.
  Click(w, WM_LBUTTONDOWN, 1, system);
  EXPECT_EQ(t.tree.cursor, system);
  EXPECT_EQ(t.tree.selected, 0);
  EXPECT_EQ(Cwd(), Root());
  Click(w, WM_LBUTTONDOWN, 7, system);
  EXPECT_EQ(t.tree.selected, system);
  EXPECT_EQ(Cwd(), Root() + "WINDOWS\\SYSTEM");
  Click(w, WM_LBUTTONDOWN, 7, 10);  // below the last line
  EXPECT_EQ(t.tree.selected, system);
  EXPECT_EQ(t.tree.cursor, system);
}

TEST_F(TreeWindowTest, EnterAndDoubleClicksOpenWindowsAndToolsForTheHighlightedDirectory) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  // Column 4 falls inside a depth-1 name, which starts at column 3.
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "DOS"));
  // Another window has since made its own directory current.
  SetCurrentDirectoryA((Root() + "WINDOWS").c_str());
  Key(w, VK_RETURN);
  // The directory window is titled with its path, and Enter used the tree's line, not the
  // directory that was current.
  HWND dos = FindWindowA("QX_Dir", (Root() + "DOS").c_str());
  ASSERT_NE(dos, nullptr) << "Enter opens the highlighted directory";
  windows_.push_back(dos);

  int system = LineOf(w, "SYSTEM");
  Click(w, WM_LBUTTONDOWN, 7, system);
  // A button down comes first, as the system sends before a double-click.
  Click(w, WM_LBUTTONDBLCLK, 7, system);
  HWND sys = FindWindowA("QX_Dir", (Root() + "WINDOWS\\SYSTEM").c_str());
  ASSERT_NE(sys, nullptr) << "a double-click on the name opens it";
  windows_.push_back(sys);

  // The right double-click both selects WINDOWS and makes it current, with no left click before
  // it.
  Click(w, WM_RBUTTONDBLCLK, 4, LineOf(w, "WINDOWS"));
  EXPECT_EQ(T(w).tree.selected, LineOf(w, "WINDOWS"));
  EXPECT_EQ(Cwd(), Root() + "WINDOWS");
  int dirTools = 0;
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    if (IsType(*t, ToolType::Dir) && t->directory == Root() + "WINDOWS") ++dirTools;
  }
  EXPECT_EQ(dirTools, 1) << "a right double-click makes a Dir tool for it";
}

TEST_F(TreeWindowTest, ASelectedDirectoryThatWasRemovedDisappearsWithItsSubTree) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(RemoveDirectoryA((root_ + "\\WINDOWS\\SYSTEM").c_str()));
  ASSERT_TRUE(RemoveDirectoryA((root_ + "\\WINDOWS").c_str()));
  // WINDOWS and SYSTEM were removed after the window was filled, so the click finds the line stale
  // and drops it with its subtree.
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "WINDOWS"));
  EXPECT_EQ(Lines(T(w).tree), (std::vector<std::string>{Root() + "/0", "DOS/1"}));
  EXPECT_EQ(T(w).tree.count, 1);
  // The selection falls back to a line that still exists, the root or DOS.
  EXPECT_LE(T(w).tree.selected, 1);
}

TEST_F(TreeWindowTest, CreateAddsTheDirectoryInNameOrderAndAnotherTreeOfTheDriveReloads) {
  HWND w = Open();
  HWND other = Open(320, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(other, nullptr);
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "WINDOWS"));
  {
    // The name is typed in lower case; it is made and shown as BIN and sorted before SYSTEM under
    // WINDOWS.
    DialogFiller filler({{IDC_MAKEDIR_NAME, "bin"}}, "OK");
    Command(w, IDM_TREE_CREATE);
    auto seen = filler.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("&Create Directory:"), std::string::npos);
  }
  EXPECT_TRUE(IsDirectory(root_ + "\\WINDOWS\\BIN"));
  EXPECT_EQ(Lines(T(w).tree),
            (std::vector<std::string>{Root() + "/0", "DOS/1", "WINDOWS/1", "BIN/2", "SYSTEM/2"}));
  EXPECT_EQ(LineOf(other, "BIN"), -1);
  Pump();  // the posted reload arrives
  EXPECT_EQ(LineOf(other, "BIN"), 3);

  // A name with a forbidden character: message 1031, the dialog stays.
  {
    // Answers the refusal with OK, then presses Cancel on the dialog that stays open.
    DialogFiller filler({{IDC_MAKEDIR_NAME, "A+B"}}, "OK", {"OK"}, "Cancel");
    Command(w, IDM_TREE_CREATE);
    auto seen = filler.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].text.find("Invalid file name."), std::string::npos);
  }
  // Nothing was added: DOS, WINDOWS, BIN and SYSTEM.
  EXPECT_EQ(T(w).tree.count, 4);
}

TEST_F(TreeWindowTest, DeleteAsksRefusesTheRootAndANonEmptyDirectory) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  {
    BoxAnswerer answers({"OK"});
    // BoxAnswerer presses the given buttons on the boxes that appear, in order.
    Command(w, IDM_TREE_DELETE);  // the root is selected
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("You cannot remove the root directory."), std::string::npos);
  }
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "WINDOWS"));
  {
    // Two boxes appear: the confirmation, whose text names the directory without its drive, and
    // the error, because WINDOWS still holds SYSTEM.
    BoxAnswerer answers({"OK", "OK"});
    Command(w, IDM_TREE_DELETE);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Mavlen");
    EXPECT_EQ(seen[0].text, "Delete directory \\WINDOWS");
    EXPECT_NE(seen[1].text.find("DOS has had a problem doing something for us."),
              std::string::npos);
  }
  EXPECT_TRUE(IsDirectory(root_ + "\\WINDOWS"));
  EXPECT_EQ(T(w).tree.count, 3) << "the tree is unchanged";
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "DOS"));
  {
    BoxAnswerer answers({"Cancel"});
    Command(w, IDM_TREE_DELETE);
  }
  EXPECT_TRUE(IsDirectory(root_ + "\\DOS"));
  ASSERT_EQ(EnterDir(Root() + "DOS"), 1);
  // A directory window on DOS is opened so the deletion can be seen closing it.
  HWND dir = OpenDirWindow(Win(tool_), nullptr, false, 400, 300, 200, 200);
  ASSERT_NE(dir, nullptr);
  windows_.push_back(dir);
  {
    BoxAnswerer answers({"OK"});
    Command(w, IDM_TREE_DELETE);
  }
  EXPECT_FALSE(IsDirectory(root_ + "\\DOS"));
  Pump();
  EXPECT_FALSE(IsWindow(dir)) << "the directory window on it closed";
  EXPECT_EQ(Lines(T(w).tree), (std::vector<std::string>{Root() + "/0", "WINDOWS/1", "SYSTEM/2"}));
  EXPECT_EQ(T(w).tree.selected, 0);
}

TEST_F(TreeWindowTest, DiskInformationShowsTheDrivesSpaceAndDirectories) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  // Other programs write to the same disk: the free space shown lies
  // between readings taken before and after.
  ULARGE_INTEGER caller{}, total{}, before{}, after{};
  // Readings before and after the dialog bracket the free space it shows.
  ASSERT_TRUE(GetDiskFreeSpaceExA(Root().c_str(), &caller, &total, &before));
  BoxAnswerer answers({"OK"});
  Command(w, IDM_TREE_DISKINFO);
  auto seen = answers.Seen();
  ASSERT_TRUE(GetDiskFreeSpaceExA(Root().c_str(), &caller, &total, &after));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, std::string("Mavlen - Disk ") + letter_ + " Information");
  unsigned long long shownTotal = 0, shownFree = 0;
  int directories = 0;
  // Parses the three numbers out of the tab-separated text; K means 1024 bytes.
  ASSERT_EQ(std::sscanf(seen[0].text.c_str(),
                        "Total disk space:\t\t%llu K\nAvailable disk space:\t%llu K\nTotal "
                        "directories:\t\t%d",
                        &shownTotal, &shownFree, &directories),
            3)
      << seen[0].text;
  EXPECT_EQ(seen[0].text.find("Total disk space:\t\t"), 0u);
  EXPECT_NE(seen[0].text.find(" K\nAvailable disk space:\t"), std::string::npos);
  EXPECT_EQ(shownTotal, total.QuadPart / 1024);
  EXPECT_GE(shownFree, std::min(before.QuadPart, after.QuadPart) / 1024);
  EXPECT_LE(shownFree, std::max(before.QuadPart, after.QuadPart) / 1024);
  // Three directories: DOS, WINDOWS and SYSTEM, without the root.
  EXPECT_EQ(directories, 3);
}

TEST_F(TreeWindowTest, RenameRefusesTheRootAndABadNameAndRetitlesTheWindowsOnTheDirectory) {
  HWND w = Open();
  HWND other = Open(320, 0);
  ASSERT_NE(w, nullptr);
  {
    BoxAnswerer answers({"OK"});
    Command(w, IDM_TREE_RENAME);  // the root is selected
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("You cannot rename the root directory!"), std::string::npos);
  }
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "DOS"));
  {
    // Control 116 of the rename dialog receives "a|b"; the refusal box is answered OK.
    DialogFiller filler({{116, "a|b"}}, "OK", {"OK"});
    Command(w, IDM_TREE_RENAME);
    auto seen = filler.Seen();
    // initial holds the text control 116 had when the dialog appeared.
    ASSERT_EQ(filler.initial.size(), 1u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].text.find("Invalid file name."), std::string::npos);
  }
  EXPECT_TRUE(IsDirectory(root_ + "\\DOS"));

  ASSERT_EQ(EnterDir(Root() + "DOS"), 1);
  HWND dir = OpenDirWindow(Win(tool_), nullptr, false, 400, 300, 200, 200);
  ASSERT_NE(dir, nullptr);
  windows_.push_back(dir);
  EXPECT_EQ(Title(dir), Root() + "DOS");
  {
    // Typed in lower case and stored as ZDOS.
    DialogFiller filler({{116, "zdos"}}, "OK");
    Command(w, IDM_TREE_RENAME);
    filler.Seen();
  }
  EXPECT_FALSE(IsDirectory(root_ + "\\DOS"));
  EXPECT_TRUE(IsDirectory(root_ + "\\ZDOS"));
  // In this window the renamed line keeps DOS's place; the other tree, reloaded from the disk,
  // sorts ZDOS after WINDOWS and SYSTEM.
  EXPECT_EQ(Lines(T(w).tree),
            (std::vector<std::string>{Root() + "/0", "ZDOS/1", "WINDOWS/1", "SYSTEM/2"}));
  EXPECT_EQ(Title(dir), Root() + "ZDOS") << "the directory window follows the new name";
  EXPECT_EQ(Cwd(), Root() + "ZDOS");
  Pump();
  EXPECT_EQ(Lines(T(other).tree),
            (std::vector<std::string>{Root() + "/0", "WINDOWS/1", "SYSTEM/2", "ZDOS/1"}))
      << "the other tree of the drive reloaded";
}

TEST_F(TreeWindowTest, TheCompanionFollowsTheSelectionAndMovesToTheFreeSide) {
  // Width 250 leaves room to the right, where the companion opens first.
  HWND w = Open(0, 0, 250, 400);
  ASSERT_NE(w, nullptr);
  Command(w, IDM_TREE_COMPANION);
  HWND companion = T(w).companion;
  ASSERT_NE(companion, nullptr);
  // The companion command is grayed while a companion is open.
  EXPECT_EQ(GetMenuState(GetMenu(w), IDM_TREE_COMPANION, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  RECT tree{}, comp{};
  GetWindowRect(w, &tree);
  GetWindowRect(companion, &comp);
  EXPECT_EQ(comp.left, tree.right) << "beside the tree on its right";

  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "WINDOWS"));
  UpdateWindow(w);
  EXPECT_EQ(Title(companion), Root() + "WINDOWS") << "retargeted after the repaint";

  int screen = GetSystemMetrics(SM_CXSCREEN);
  // The tree is moved to the right edge of the screen; the companion, following it, moves to the
  // free left side.
  SetWindowPos(w, nullptr, screen - 250, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(w, &tree);
  GetWindowRect(companion, &comp);
  EXPECT_EQ(comp.right, tree.left) << "at the right edge it goes to the left side";

  // The wish is kept in the Tree tool: a new tree window reopens it.
  SendMessageA(w, WM_CLOSE, 0, 0);
  // Closing the tree also closes its companion.
  EXPECT_FALSE(IsWindow(companion));
  EXPECT_EQ(LockTool(tool_)->arguments.substr(0, 4), "A\x81\x81\x81");
  HWND again = Open();
  // Pump lets the reopened companion arrive.
  Pump();
  ASSERT_NE(T(again).companion, nullptr);
  SendMessageA(T(again).companion, WM_CLOSE, 0, 0);
  SendMessageA(again, WM_NULL, 0, 0);  // noticed at the tree's next message
  EXPECT_EQ(T(again).companion, nullptr);
  EXPECT_EQ(GetMenuState(GetMenu(again), IDM_TREE_COMPANION, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // Closing the companion by itself cleared the wish in the fourth byte again.
  EXPECT_EQ(LockTool(tool_)->arguments.substr(0, 4), "A\x81\x81\x80");
}

// A second drive with its own tree. Its fresh cache holds CACHED, which the
// disk does not: a tree that shows CACHED came from the cache.
class DriveSwitchTest : public TreeWindowTest {
 protected:
  void SetUp() override {
    TreeWindowTest::SetUp();
    otherRoot_ = temp_ / "OTHER";
    ASSERT_TRUE(CreateDirectoryA(otherRoot_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((otherRoot_ + "\\GAMES").c_str(), nullptr));
    other_ = std::make_unique<PrivateDrive>(otherRoot_);
    ASSERT_NE(other_->letter(), 0) << "no second drive letter could be mapped";
    DirTree cached;
    cached.drive = other_->drive();
    SetTreeHooks(cached);
    // The lister reports CACHED only for the root pattern and nothing below it, so the encoded
    // tree is the root and CACHED alone, whatever the disk holds.
    const std::string rootPattern = other_->root() + "*.*";
    DirLister lister = [&](const std::string& pattern,
                           const std::function<bool(const FoundEntry&)>& found) {
      if (pattern == rootPattern) found(FoundEntry{"CACHED", kFoundDirectory});
    };
    ASSERT_EQ(ScanDirectory(cached, 0, true, other_->letter(), lister), 1);
    // The first character of the root's name is kept, and the name is made to end in ":\" from the
    // second character on.
    std::strcpy(cached.nodes[0].name + 1, ":\\");
    ASSERT_TRUE(BuildLineList(cached));
    std::vector<std::uint8_t> bytes = EncodeTreeCache(cached);
    // The cache is written as fresh bytes, so the first tree opened on this drive reads it instead
    // of scanning.
    WriteFileText(TreeCachePath(other_->drive()), std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) SendMessageA(w, WM_CLOSE, 0, 0);
    other_.reset();
    TreeWindowTest::TearDown();
  }
  bool HasCache(int drive) {
    return GetFileAttributesA(TreeCachePath(drive).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  std::string otherRoot_;
  std::unique_ptr<PrivateDrive> other_;
};

TEST_F(DriveSwitchTest, ADriveFromTheMenuRetitlesSelectsTheRootAndTradesCaches) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  // With two lines shown, End scrolls the tree, so the switch has to reset the scroll position as
  // well as the selection.
  ShowLines(w, 2);
  Key(w, VK_END);
  ASSERT_GT(T(w).tree.scrollPos, 0);
  ASSERT_EQ(T(w).tree.selected, 3);
  // The old drive's cache is deleted first, so finding it afterwards shows that the switch saved
  // it.
  DeleteFileA(TreeCachePath(drive_->drive()).c_str());

  // Drive commands are IDM_TREE_DRIVE_BASE plus the drive number.
  Command(w, IDM_TREE_DRIVE_BASE + other_->drive());
  EXPECT_EQ(Title(w), std::string("Mavlen - Drive ") + other_->letter());
  EXPECT_EQ(TreeWindowDrive(w), other_->drive());
  EXPECT_EQ(Lines(T(w).tree), (std::vector<std::string>{other_->root() + "/0", "CACHED/1"}))
      << "the new drive's cache was tried";
  EXPECT_EQ(T(w).tree.selected, 0);
  EXPECT_EQ(T(w).tree.cursor, 0);
  EXPECT_EQ(T(w).tree.scrollPos, 0);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  EXPECT_TRUE(HasCache(drive_->drive())) << "the old drive's tree was kept in its cache";

  // Reload reads the disk, not the cache.
  Command(w, IDM_TREE_RELOAD);
  EXPECT_EQ(Lines(T(w).tree), (std::vector<std::string>{other_->root() + "/0", "GAMES/1"}));
  EXPECT_EQ(Title(w), std::string("Mavlen - Drive ") + other_->letter());
}

TEST_F(DriveSwitchTest, AFloppyThatIsNotReadyIsIgnored) {
  if (GetFileAttributesA("A:\\") != INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "drive A: is ready";
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  Click(w, WM_LBUTTONDOWN, 4, LineOf(w, "DOS"));
  std::vector<std::string> before = Lines(T(w).tree);
  Command(w, IDM_TREE_DRIVE_BASE + 1);
  // Waits 300 ms for any box and expects none.
  EXPECT_EQ(WaitForBox(GetCurrentProcessId(), 300), nullptr) << "no box";
  EXPECT_TRUE(IsWindow(w));
  EXPECT_EQ(Title(w), std::string("Mavlen - Drive ") + letter_);
  EXPECT_EQ(Lines(T(w).tree), before);
  EXPECT_EQ(T(w).tree.selected, LineOf(w, "DOS"));
}

TEST_F(DriveSwitchTest, AReloadThatFailsClosesTheWindowWithoutSavingItsCache) {
  ASSERT_TRUE(EnterDir(other_->root()));
  // The window opens on the second drive, because its root was just entered.
  HWND w = OpenTreeWindow(Win(tool_), 0, 0, 300, 300);
  ASSERT_NE(w, nullptr);
  windows_.push_back(w);
  const int lost = other_->drive();
  DeleteFileA(TreeCachePath(lost).c_str());
  const std::string lostRoot = other_->root();
  other_.reset();  // the drive goes away under the window
  // The link is removed by a host program, which may finish after the wait.
  for (int i = 0; i < 50 && GetFileAttributesA(lostRoot.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(100);
  // The loop above waits up to 5 s for the drive's root to vanish before the reload is tried.
  ASSERT_EQ(GetFileAttributesA(lostRoot.c_str()), INVALID_FILE_ATTRIBUTES);
  {
    BoxAnswerer answers({"OK"});
    Command(w, IDM_TREE_RELOAD);
    std::vector<BoxSeen> seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
  }
  Pump();
  // The failed reload closes the window after the error box.
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(HasCache(lost)) << "no cache written for the lost drive";
}

TEST_F(TreeWindowTest, CloseAllTreeWindowsClosesEveryTreeAndSavesItsCache) {
  HWND a = Open();
  HWND b = Open(320, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The cache is deleted first, so a file afterwards proves that closing saved it.
  DeleteFileA(TreeCachePath(drive_->drive()).c_str());
  CloseAllTreeWindows();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_NE(GetFileAttributesA(TreeCachePath(drive_->drive()).c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
