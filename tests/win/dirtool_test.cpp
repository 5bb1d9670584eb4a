// The Dir and Tree tools: a tool dropped on them gets their directory, a
// document's tool a copy of its document there (or the "Move File" dialog
// when it is there already), and the Tree tool's window opens in its
// default rectangle.
#include "shell/tools/dirtool.h"

#include <string>
#include <thread>

#include "shell/core/launch.h"
#include "shell/core/shellstate.h"
#include "shell/resources/resource.h"
#include "shell/tools/drops.h"
#include "shell/tree/treewnd.h"
#include "tests/win/smalldisk.h"
#include "tests/win/toolrig.h"

namespace {

// Upper-cases the string in place through CharUpperA on its own buffer and returns it, so paths
// built from the temp directory match the upper-case paths the checks compare against.
std::string Upper(std::string s) {
  CharUpperA(s.data());
  return s;
}

class DirToolTest : public ToolTest {
 protected:
  // Each test starts with DOCS holding A.TXT with the text "the letter", an empty BACKUP (both
  // paths upper-cased), and a desk named Top on which every tool of the test is made.
  void SetUp() override {
    ToolTest::SetUp();
    docs_ = Upper(temp_ / "DOCS");
    backup_ = Upper(temp_ / "BACKUP");
    CreateDirectoryA(docs_.c_str(), nullptr);
    CreateDirectoryA(backup_.c_str(), nullptr);
    WriteFileText(docs_ + "\\A.TXT", "the letter");
    top_ = MakeDesk("Top", 1, 10, 10);
  }
  // Makes a File tool on the Top desk at (x, 200), then sets its program and directory through the
  // pointer LockTool returns, since Make is given neither.
  ToolHandle UserTool(const char* name, const std::string& program, const std::string& dir, int x) {
    ToolHandle h = Make(ToolType::File, name, top_, x, 200);
    Tool* t = LockTool(h);
    SetToolText(t->program, program);
    SetToolText(t->directory, dir);
    return h;
  }
  // A Dir tool at (x, 400) on the Top desk whose directory is `dir`; the empty string gives a Dir
  // tool with no directory.
  ToolHandle DirTool(const std::string& dir, int x) {
    return Make(ToolType::Dir, "Dir", top_, x, 400, 0, dir.c_str());
  }
  // Returns the first tool whose program equals `program` exactly, case included, or 0 when none
  // does; the tests use it to find a tool a drop has made or changed.
  ToolHandle Find(const std::string& program) {
    for (ToolHandle h : Tools().All())
      if (LockTool(h)->program == program) return h;
    return 0;
  }

  std::string docs_, backup_;
  DeskId top_ = 0;
};

TEST_F(DirToolTest, AProgramsToolDroppedOnADirToolRunsInItsDirectory) {
  ToolHandle notepad = UserTool("notepad", "NOTEPAD.EXE", "", 100);
  ToolHandle letters = DirTool("C:\\LETTERS", 300);
  // Clearing kModified first lets the last check show that the drop itself set it.
  ClearState(kModified);
  BoxAnswerer answers({"OK"});
  // A null point and the program's tool as the dropped one; the single box the drop shows is
  // answered with OK.
  EXPECT_EQ(DirDrop(*LockTool(letters), POINT{}, LockTool(notepad)), 1);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen");
  EXPECT_EQ(seen[0].text, "Directory changed to C:\\LETTERS");
  EXPECT_EQ(LockTool(notepad)->directory, "C:\\LETTERS");
  EXPECT_TRUE(StateIs(kModified));
}

TEST_F(DirToolTest, ADropOnADirToolWithoutDirectoryLeavesTheToolWithoutOne) {
  ToolHandle notepad = UserTool("notepad", "NOTEPAD.EXE", "C:\\OLD", 100);
  ToolHandle empty = DirTool("", 300);
  BoxAnswerer answers({"OK"});
  // Here the drop on the directory-less tool reports 1, yet it shows an error box and leaves the
  // dropped tool's old directory cleared rather than kept.
  EXPECT_EQ(TreeDrop(*LockTool(empty), POINT{}, LockTool(notepad)), 1);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find("Mavlen's private memory is too low."), std::string::npos);
  EXPECT_EQ(LockTool(notepad)->directory, "");
}

TEST_F(DirToolTest, ADocumentDroppedOnAnotherDirectoryIsCopiedThereAsANewTool) {
  ToolHandle doc = UserTool("a", docs_ + "\\A.TXT", docs_, 100);
  ToolHandle backup = DirTool(backup_, 300);
  // The count taken before the drop shows that exactly one tool is added; it is then found by its
  // new program path in BACKUP.
  int before = ToolCount();
  EXPECT_EQ(DirDrop(*LockTool(backup), POINT{}, LockTool(doc)), 1);
  EXPECT_EQ(ToolCount(), before + 1);
  ToolHandle copy = Find(backup_ + "\\A.TXT");
  ASSERT_NE(copy, 0u);
  // The copy's directory ends in a backslash, unlike the docs_ given to the original tool.
  EXPECT_EQ(LockTool(copy)->directory, backup_ + "\\");
  EXPECT_EQ(ReadFileText(backup_ + "\\A.TXT"), "the letter");
  EXPECT_EQ(LockTool(doc)->program, docs_ + "\\A.TXT") << "the old tool is unchanged";
  EXPECT_EQ(ReadFileText(docs_ + "\\A.TXT"), "the letter") << "and so is its document";
}

TEST_F(DirToolTest, ADocumentAlreadyInTheDirectoryOffersToMoveIt) {
  ToolHandle doc = UserTool("a", docs_ + "\\A.TXT", docs_, 100);
  ToolHandle here = DirTool(docs_, 300);
  {
    // An empty directory field: message 1009, the dialog stays for Cancel.
    std::string shown;
    // The helper thread plays the user while DirDrop blocks in the modal Move File dialog on this
    // thread: it records the offered path and the caption, presses OK with the directory field
    // empty, records the error box's text, and then cancels.
    std::thread user([&] {
      HWND box = WaitForBox(GetCurrentProcessId(), 10000);
      if (!box) return;
      char text[128] = {};
      GetDlgItemTextA(box, IDC_MOVE_FILE, text, sizeof text);
      shown = text;
      BoxSeen dialog = ReadBox(box);
      shown += "|" + dialog.caption;
      PressButton(box, "OK");
      HWND error = WaitForBox(GetCurrentProcessId(), 10000, {box});
      if (error) {
        shown += "|" + ReadBox(error).text;
        PressButton(error, "OK");
      }
      // The pause gives the dialog time to come back after the error box closes, before Cancel is
      // pressed.
      Sleep(200);
      PressButton(box, "Cancel");
    });
    // Returns only once the helper has pressed Cancel; the join then waits until the helper has
    // finished writing `shown`.
    DirDrop(*LockTool(here), POINT{}, LockTool(doc));
    user.join();
    EXPECT_EQ(shown, docs_ + "\\A.TXT|Move File|Missing arguments to complete the job.");
  }
  {
    // This time the user types BACKUP into the directory field and presses OK, which moves the
    // document and changes the same tool.
    std::thread user([&] {
      HWND box = WaitForBox(GetCurrentProcessId(), 10000);
      if (!box) return;
      SetDlgItemTextA(box, IDC_MOVE_DIR, backup_.c_str());
      PressButton(box, "OK");
    });
    DirDrop(*LockTool(here), POINT{}, LockTool(doc));
    user.join();
  }
  EXPECT_EQ(ReadFileText(backup_ + "\\A.TXT"), "the letter");
  // INVALID_FILE_ATTRIBUTES means the file no longer exists in DOCS, so the document was moved
  // rather than copied.
  EXPECT_EQ(GetFileAttributesA((docs_ + "\\A.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LockTool(doc)->program, backup_ + "\\A.TXT");
  EXPECT_EQ(LockTool(doc)->directory, backup_ + "\\");
}

// Moved to a disk too small for it: the user aborts the copy, and the
// document stays whole where it was, its tool still naming it.
TEST_F(DirToolTest, AMoveCutShortByAFullDiskKeepsTheDocumentAndItsTool) {
  SmallDisk disk(temp_ / "small", 16);
  // When SmallDisk cannot be set up, the test is skipped and reports disk.why().
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  const std::string letter(40000, 'L');
  WriteFileText(docs_ + "\\A.TXT", letter);
  ToolHandle doc = UserTool("a", docs_ + "\\A.TXT", docs_, 100);
  ToolHandle here = DirTool(docs_, 300);
  std::string told;
  std::thread user([&] {
    HWND box = WaitForBox(GetCurrentProcessId(), 10000);
    if (!box) return;
    SetDlgItemTextA(box, IDC_MOVE_DIR, disk.root().c_str());
    PressButton(box, "OK");
    HWND full = WaitForBox(GetCurrentProcessId(), 10000, {box});
    if (!full) return;
    told = ReadBox(full).text;
    PressButton(full, "Abort");
  });
  DirDrop(*LockTool(here), POINT{}, LockTool(doc));
  user.join();
  EXPECT_EQ(told, "No space left on device");
  EXPECT_TRUE(ReadFileText(docs_ + "\\A.TXT") == letter);
  // The partial copy left on the small disk is shorter than the letter; it is deleted at the end
  // of the test.
  EXPECT_LT(ReadFileText(disk.root() + "A.TXT").size(), letter.size());
  EXPECT_EQ(LockTool(doc)->program, docs_ + "\\A.TXT");
  // The directory is still docs_ without a trailing backslash, as UserTool set it.
  EXPECT_EQ(LockTool(doc)->directory, docs_);
  DeleteFileA((disk.root() + "A.TXT").c_str());
}

TEST_F(DirToolTest, ADoubleClickOpensTheDirectoryInTheRunRectangleOrTellsWhyNot) {
  ToolHandle dir = DirTool(docs_, 300);
  // The run rectangle's four values become the left, top, right and bottom of the opened window's
  // screen rectangle, as the checks below show.
  LockTool(dir)->runRect = ToolRect{40, 50, 340, 450};
  ASSERT_EQ(DirDrop(*LockTool(dir), POINT{}, nullptr), 1);
  // The window is found by its class QX_Dir; FindWindowA returns the first top-level window of
  // that class.
  HWND w = FindWindowA("QX_Dir", nullptr);
  ASSERT_NE(w, nullptr);
  char title[MAX_PATH] = {};
  GetWindowTextA(w, title, sizeof title);
  // The title is the MS-DOS form of the directory: short names.
  char longForm[MAX_PATH] = {};
  // GetLongPathNameA turns the short-name title back into the long path, so it can be upper-cased
  // and compared with docs_.
  GetLongPathNameA(title, longForm, sizeof longForm);
  EXPECT_EQ(Upper(longForm), docs_) << title;
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 340);
  EXPECT_EQ(r.bottom, 450);
  SendMessageA(w, WM_CLOSE, 0, 0);

  // Both tools name DOCS\GONE, which is never created, so each drop shows one box and no window of
  // either class opens.
  ToolHandle gone = DirTool(docs_ + "\\GONE", 400);
  ToolHandle tree = Make(ToolType::Tree, "Tree", top_, 500, 400, 0, (docs_ + "\\GONE").c_str());
  BoxAnswerer answers({"OK", "OK"});
  DirDrop(*LockTool(gone), POINT{}, nullptr);
  TreeDrop(*LockTool(tree), POINT{}, nullptr);
  EXPECT_EQ(answers.Seen().size(), 2u) << "message 909 for each";
  EXPECT_EQ(FindWindowA("QX_Dir", nullptr), nullptr);
  EXPECT_EQ(FindWindowA("QX_Tree", nullptr), nullptr);
}

TEST_F(DirToolTest, ATreeToolWithoutSizeOpensItsWindowInTheTopLeftCorner) {
  std::string dir = temp_.path().substr(0, 3);  // the drive of the temp directory
  ToolHandle tree = Make(ToolType::Tree, "Tree", top_, 400, 400, 0, dir.c_str());
  // With no run rectangle the default is the top-left corner, 5/16 of the screen wide and 18/25
  // high; on a 1920 by 1080 screen that is 0,0 to 600,777, the integer divisions rounding down.
  RECT expected = TreeToolRect(*LockTool(tree));
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(expected.left, 0);
  EXPECT_EQ(expected.top, 0);
  EXPECT_EQ(expected.right, 5 * sw / 16);
  EXPECT_EQ(expected.bottom, 18 * sh / 25);

  ASSERT_EQ(TreeDrop(*LockTool(tree), POINT{}, nullptr), 1);
  HWND w = FindWindowA("QX_Tree", nullptr);
  ASSERT_NE(w, nullptr);
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 5 * sw / 16);
  EXPECT_EQ(r.bottom - r.top, 18 * sh / 25);
  SendMessageA(w, WM_CLOSE, 0, 0);

  // Once a run rectangle is set it takes the place of the default, and the window gets exactly
  // that rectangle.
  Tool* t = LockTool(tree);
  t->runRect = ToolRect{20, 30, 220, 330};
  ASSERT_EQ(TreeDrop(*t, POINT{}, nullptr), 1);
  w = FindWindowA("QX_Tree", nullptr);
  ASSERT_NE(w, nullptr);
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 220);
  EXPECT_EQ(r.bottom, 330);
  SendMessageA(w, WM_CLOSE, 0, 0);
}

}  // namespace
