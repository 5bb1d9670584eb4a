// The Trash: tools and desks dropped on it, the files of user tools put
// into the trash directory, its dialog and the emptying of the trash.
#include "shell/tools/trash.h"

#include "shell/core/settings.h"
#include "shell/core/toolfile.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "tests/win/toolrig.h"

namespace {

// True whenever the path's attributes can be read, so a directory of the name counts as existing
// as well as a file.
bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each test starts on a fresh desk "Top" holding its basic desk tool and a Trash tool, with every
// settings flag cleared, so removals ask first and deleted files are copied into the trash unless
// a test sets a flag itself.
class TrashTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // Cleared before any tool is made, and again in TearDown, so flags one test sets never reach
    // the next.
    g_shell.settings = 0;
    top_ = MakeDesk("Top", 1, 10, 10);
    trash_ = Make(ToolType::Trash, "Trash", top_, 60, 10);
    trashDir_ = GetTrashDir();
    // Every InTrash path is built on this directory, so the file checks below need it to exist.
    ASSERT_TRUE(IsDirectory(trashDir_)) << trashDir_;
    // Making the desk and the Trash marks the tools modified; clearing it lets tests see that a
    // refused or cancelled drop leaves the flag unset.
    ClearState(kModified);
  }
  void TearDown() override {
    g_shell.settings = 0;
    ToolTest::TearDown();
  }

  // A user tool bound to `program` (none when empty).
  ToolHandle MakeUser(const char* name, const std::string& program, DeskId desk, int x, int y) {
    // Built as a File tool; an empty program becomes nullptr, giving a tool with no file, for
    // which the trash asks only whether to remove the tool.
    ToolHandle h = CreateTool(g_shell.instance, program.empty() ? nullptr : program.c_str(), name,
                              nullptr, nullptr, static_cast<std::uint16_t>(ToolType::File), 0, desk,
                              x, y, -1, -1, -1, -1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, 0u) << name;
    return h;
  }
  // A file of the temp directory holding its own name, and a user tool on it.
  ToolHandle UserWithFile(const char* name, DeskId desk, int x, int y) {
    // The file's text is its own name, so a later read tells which of two same-named files ended
    // up in the trash.
    std::string path = temp_ / (std::string(name) + ".txt");
    WriteFileText(path, name);
    return MakeUser(name, path, desk, x, y);
  }
  // Runs the Trash with the dropped tool at a point two pixels inside the Trash window's top-left
  // corner; the tests read 0 as the tool removed and a nonzero result as the drop refused or
  // cancelled.
  int Drop(ToolHandle what) {
    RECT r = WinRect(trash_);
    return RunTool(trash_, LockTool(what), POINT{r.left + 2, r.top + 2});
  }
  // Windows file names ignore case, so InTrash("MEMO.TXT") and InTrash("memo.txt") name the same
  // file.
  std::string InTrash(const std::string& name) const { return trashDir_ + "\\" + name; }

  DeskId top_ = 0;
  ToolHandle trash_ = 0;
  std::string trashDir_;
};

TEST_F(TrashTest, BasicToolsAndUserToolsWithoutFileAreOnlyAskedRemoveTool) {
  std::string dirFile = temp_ / "keep.txt";
  WriteFileText(dirFile, "kept");
  struct Case {
    ToolType type;
    const char* name;
  };
  // Each case is made and removed within one pass, so the tool count and Top's tool list are back
  // where they started before the next case.
  for (Case c :
       {Case{ToolType::Dir, "dir"}, Case{ToolType::Help, "help"}, Case{ToolType::File, "noprog"}}) {
    SCOPED_TRACE(c.name);
    ToolHandle h = c.type == ToolType::File
                       ? MakeUser(c.name, "", top_, 200, 10)
                       : Make(c.type, c.name, top_, 200, 10, 0, temp_.path().c_str());
    // Taken after the tool is made, so count - 1 later means exactly this tool went.
    int count = ToolCount();
    {
      // Answering No to "Remove tool?" keeps the tool; the braces end this answerer before the Yes
      // round starts.
      BoxAnswerer answers({"No"});
      EXPECT_NE(Drop(h), 0);
      EXPECT_EQ(answers.Seen().size(), 1u);
    }
    ASSERT_NE(LockTool(h), nullptr);
    EXPECT_FALSE(StateIs(kModified));
    // The window handle is fetched while the tool still exists, so IsWindow can show afterwards
    // that removal destroyed it.
    HWND w = Win(h);
    {
      BoxAnswerer answers({"Yes"});
      EXPECT_EQ(Drop(h), 0);
      auto seen = answers.Seen();
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].caption, "Mavlen");
      EXPECT_EQ(seen[0].text, "Remove tool?");
    }
    EXPECT_EQ(LockTool(h), nullptr);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(ToolCount(), count - 1);
    // Two entries again: Top's desk tool and the Trash.
    EXPECT_EQ(DeskToolList(top_).size(), 2u);
    EXPECT_TRUE(StateIs(kModified));
    ClearState(kModified);
  }
  // The Dir tool pointed at temp_; removing it must leave files in that directory untouched.
  EXPECT_EQ(ReadFileText(dirFile), "kept");
}

TEST_F(TrashTest, AToolDraggedOntoTheTrashIsGone) {
  ToolHandle h = MakeUser("dragged", "", top_, 300, 200);
  POINT onTrash = Corner(trash_);
  BoxAnswerer answers({"Yes"});
  // Dragging onto a point 12 pixels inside the Trash's corner removes the tool just as Drop does,
  // with the single question of a tool without a file.
  Drag(h, POINT{onTrash.x + 12, onTrash.y + 12});
  EXPECT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(LockTool(h), nullptr);
  EXPECT_NE(LockTool(trash_), nullptr);
}

TEST_F(TrashTest, WithoutAskingOnlyTheFileQuestionIsAsked) {
  g_shell.settings = kRemoveWithoutAsking;
  ToolHandle dir = Make(ToolType::Dir, "dir", top_, 200, 10);
  {
    BoxAnswerer answers({"No"}, GetCurrentProcessId(), 1500);
    // With kRemoveWithoutAsking the Dir tool goes with no box at all, so the No answer is never
    // used.
    EXPECT_EQ(Drop(dir), 0);
    EXPECT_TRUE(answers.Seen().empty());
  }
  EXPECT_EQ(LockTool(dir), nullptr);
  ToolHandle user = UserWithFile("memo", top_, 250, 10);
  BoxAnswerer answers({"No"});
  // The remove question is skipped, leaving only the file question; No to it still removes the
  // tool.
  EXPECT_EQ(Drop(user), 0);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen - Remove File");
  EXPECT_EQ(seen[0].text, "Remove file, '" + (temp_ / "memo.txt") + "', too?");
  EXPECT_EQ(LockTool(user), nullptr);
  EXPECT_EQ(ReadFileText(temp_ / "memo.txt"), "memo");
  // No to the file question leaves the file where it was and puts no copy into the trash.
  EXPECT_FALSE(Exists(InTrash("memo.txt")));
}

TEST_F(TrashTest, CancelOnTheFileQuestionKeepsToolAndFile) {
  ToolHandle user = UserWithFile("memo", top_, 250, 10);
  // Yes removes the tool, then Cancel on the file question undoes the whole drop: result 1, tool
  // and file kept, and the modified flag stays clear.
  BoxAnswerer answers({"Yes", "Cancel"});
  EXPECT_EQ(Drop(user), 1);
  EXPECT_EQ(answers.Seen().size(), 2u);
  EXPECT_NE(LockTool(user), nullptr);
  EXPECT_TRUE(Exists(temp_ / "memo.txt"));
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(TrashTest, ADeletedFileLiesInTheTrashAndASecondOfTheSameNameReplacesIt) {
  ToolHandle first = UserWithFile("memo", top_, 250, 10);
  {
    BoxAnswerer answers({"Yes", "Yes"});
    // Yes to the tool and Yes to the file move memo.txt out of temp_ into the trash under the same
    // name.
    EXPECT_EQ(Drop(first), 0);
    EXPECT_EQ(answers.Seen().size(), 2u);
  }
  EXPECT_FALSE(Exists(temp_ / "memo.txt"));
  EXPECT_EQ(ReadFileText(InTrash("MEMO.TXT")), "memo");

  // A second directory gives a file with the same leaf name, memo.txt, at another path.
  CreateDirectoryA((temp_ / "other").c_str(), nullptr);
  std::string second = temp_ / "other\\memo.txt";
  WriteFileText(second, "the second one");
  ToolHandle other = MakeUser("other", second, top_, 300, 10);
  {
    BoxAnswerer answers({"Yes", "Yes"});
    EXPECT_EQ(Drop(other), 0);
    EXPECT_EQ(answers.Seen().size(), 2u);
  }
  EXPECT_FALSE(Exists(second));
  // The newer file's text has replaced the first one's in the trash.
  EXPECT_EQ(ReadFileText(InTrash("memo.txt")), "the second one");

  // A file that lies in the trash already goes for good, without a box.
  ToolHandle inTrash = MakeUser("intrash", InTrash("memo.txt"), top_, 350, 10);
  {
    BoxAnswerer answers({"Yes", "Yes"});
    // The same two questions are asked for a tool whose file already lies in the trash; afterwards
    // the file is gone from the trash too.
    EXPECT_EQ(Drop(inTrash), 0);
    EXPECT_EQ(answers.Seen().size(), 2u);
  }
  EXPECT_FALSE(Exists(InTrash("memo.txt")));
}

TEST_F(TrashTest, WithTrashManagementOffTheFileIsDeletedWithoutACopy) {
  // With trash management off, Yes to the file question deletes the file and puts nothing into the
  // trash.
  g_shell.settings = kTrashManagementOff;
  ToolHandle user = UserWithFile("memo", top_, 250, 10);
  BoxAnswerer answers({"Yes", "Yes"});
  EXPECT_EQ(Drop(user), 0);
  EXPECT_EQ(answers.Seen().size(), 2u);
  EXPECT_FALSE(Exists(temp_ / "memo.txt"));
  EXPECT_FALSE(Exists(InTrash("memo.txt")));
}

TEST_F(TrashTest, AFileThatCannotGoIntoTheTrashStays) {
  // A directory of the file's name in the trash: the copy cannot be made.
  ASSERT_TRUE(CreateDirectoryA(InTrash("locked.txt").c_str(), nullptr));
  ToolHandle user = UserWithFile("locked", top_, 250, 10);
  BoxAnswerer answers({"Yes", "Yes", "OK"});
  EXPECT_EQ(Drop(user), 0);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].caption, "Mavlen");
  EXPECT_NE(seen[2].text.find("could not be put into the trash"), std::string::npos)
      << seen[2].text;
  // The tool goes even though its file could not be trashed, and the file keeps its text in temp_.
  EXPECT_EQ(LockTool(user), nullptr);
  EXPECT_EQ(ReadFileText(temp_ / "locked.txt"), "locked");
  // Removes the blocking directory so it does not stay in the trash after the test.
  RemoveDirectoryA(InTrash("locked.txt").c_str());
}

// An older trashed file of the same name and size that another program
// holds open: the new copy never starts, and the same size proves nothing.
TEST_F(TrashTest, AFileWhoseCopyNeverStartedStaysWhateverLiesInTheTrash) {
  // "old!" is four bytes, as is "memo" written below, so the trashed copy and the new file match
  // in size though their texts differ.
  WriteFileText(InTrash("MEMO.TXT"), "old!");
  // Opened with FILE_SHARE_READ only, so while this handle is open Windows refuses any other open
  // of the file for writing or deleting.
  HANDLE viewer = CreateFileA(InTrash("MEMO.TXT").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  ToolHandle user = UserWithFile("memo", top_, 250, 10);
  BoxAnswerer answers({"Yes", "Yes", "OK"});
  EXPECT_EQ(Drop(user), 0);
  auto seen = answers.Seen();
  // Closed before the ASSERTs, so a failed assertion returning early cannot leave the trashed file
  // locked.
  CloseHandle(viewer);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[2].text.find("could not be put into the trash"), std::string::npos)
      << seen[2].text;
  EXPECT_EQ(ReadFileText(temp_ / "memo.txt"), "memo");
  EXPECT_EQ(ReadFileText(InTrash("MEMO.TXT")), "old!");
}

TEST_F(TrashTest, AMissingFileIsToldWithTheLibraryTextAndTheToolStillGoes) {
  g_shell.settings = kTrashManagementOff;
  ToolHandle user = MakeUser("gone", temp_ / "gone.txt", top_, 250, 10);
  BoxAnswerer answers({"Yes", "Yes", "OK"});
  EXPECT_EQ(Drop(user), 0);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 3u);
  // The third box shows the C library's text for a missing file, and the tool is removed all the
  // same.
  EXPECT_EQ(seen[2].text, "No such file or directory");
  EXPECT_EQ(LockTool(user), nullptr);
}

TEST_F(TrashTest, TheBasicDeskToolIsNeverRemoved) {
  ToolHandle basic = DeskToolOf(top_);
  BoxAnswerer answers({"Yes", "OK"});
  // Yes to the remove question, then an error box; the result is 1, the desk tool stays and
  // nothing is marked modified.
  EXPECT_EQ(Drop(basic), 1);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, "Mavlen - Error");
  EXPECT_NE(seen[1].text.find("You cannot remove the basic Desk tool."), std::string::npos);
  EXPECT_NE(LockTool(basic), nullptr);
  EXPECT_FALSE(StateIs(kModified));
}

// D holds u1 and two sub-desks: S1 (u2, and S1a with u3) and S2 (u4).
class TrashDeskTest : public TrashTest {
 protected:
  // Each desk is made before the tools and desks inside it, and S2 after S1, so S2 is the newest
  // sub-desk of D; the removal order checked below depends on this.
  void SetUp() override {
    TrashTest::SetUp();
    d_ = MakeDesk("D", top_, 110, 10);
    u1_ = UserWithFile("u1", d_, 110, 60);
    s1_ = MakeDesk("S1", d_, 160, 60);
    u2_ = UserWithFile("u2", s1_, 160, 110);
    s1a_ = MakeDesk("S1a", s1_, 210, 110);
    u3_ = UserWithFile("u3", s1a_, 210, 160);
    s2_ = MakeDesk("S2", d_, 260, 60);
    u4_ = UserWithFile("u4", s2_, 260, 110);
    ClearState(kModified);
  }
  // The file question's tool names, in the order they were asked.
  static std::vector<std::string> Asked(const std::vector<BoxSeen>& seen) {
    std::vector<std::string> names;
    for (const BoxSeen& b : seen)
      if (b.caption == "Mavlen - Remove File") {
        std::string::size_type end = b.text.rfind(".txt'");
        std::string::size_type start = b.text.rfind('\\', end);
        names.push_back(b.text.substr(start + 1, end - start - 1));
      }
    return names;
  }
  DeskId d_ = 0, s1_ = 0, s1a_ = 0, s2_ = 0;
  ToolHandle u1_ = 0, u2_ = 0, u3_ = 0, u4_ = 0;
};

TEST_F(TrashDeskTest, NoOnTheDeskQuestionKeepsEverything) {
  // Yes to removing D's desk tool, then No to the desk question: the drop returns 1 and D with
  // everything inside it stays.
  BoxAnswerer answers({"Yes", "No"});
  EXPECT_EQ(Drop(DeskToolOf(d_)), 1);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, "Mavlen - Trash");
  EXPECT_EQ(seen[1].text, "Are you sure you want to remove a desk and all the tools in it?");
  EXPECT_TRUE(DeskInUse(d_));
  EXPECT_EQ(DeskToolList(s1a_).size(), 2u);
}

TEST_F(TrashDeskTest, ADeskGoesWithItsWholeSubTree) {
  int count = ToolCount();
  // Six boxes: the remove question, the desk question, and one file question for each of the four
  // user tools.
  BoxAnswerer answers({"Yes", "Yes", "Yes", "Yes", "Yes", "Yes"});
  EXPECT_EQ(Drop(DeskToolOf(d_)), 0);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 6u);
  // Sub-desks first, newest first, each with its tools before its own
  // sub-desks; the dropped desk's own tools last.
  EXPECT_EQ(Asked(seen), (std::vector<std::string>{"u4", "u2", "u3", "u1"}));
  for (ToolHandle h : {u1_, u2_, u3_, u4_}) EXPECT_EQ(LockTool(h), nullptr);
  for (DeskId d : {d_, s1_, s1a_, s2_}) EXPECT_FALSE(DeskInUse(d)) << d;
  // Eight tools went: u1 to u4 and the desk tools of D, S1, S1a and S2.
  EXPECT_EQ(ToolCount(), count - 8);
  EXPECT_EQ(DeskChildren(top_), std::vector<DeskId>{});
  EXPECT_EQ(DeskToolList(top_).size(), 2u);
  for (const char* f : {"U1.TXT", "U2.TXT", "U3.TXT", "U4.TXT"}) {
    EXPECT_TRUE(Exists(InTrash(f))) << f;
    EXPECT_FALSE(Exists(temp_ / f)) << f;
  }

  // The tool file written afterwards holds none of them.
  SaveTools();
  std::string file = ReadFileText(GetToolDir() + "\\mavlen.tul");
  EXPECT_NE(file.find("Trash"), std::string::npos);
  for (const char* name : {"u1", "u2", "S1a", "S2"})
    EXPECT_EQ(file.find(name), std::string::npos) << name;
}

TEST_F(TrashDeskTest, CancelOnTheThirdFileQuestionStopsTheWalk) {
  // Yes to the tool, the desk and the first two file questions (u4, u2), then Cancel at u3.
  BoxAnswerer answers({"Yes", "Yes", "Yes", "Yes", "Cancel"});
  EXPECT_EQ(Drop(DeskToolOf(d_)), 1);
  auto seen = answers.Seen();
  EXPECT_EQ(Asked(seen), (std::vector<std::string>{"u4", "u2", "u3"}));
  EXPECT_EQ(LockTool(u4_), nullptr);
  EXPECT_EQ(LockTool(u2_), nullptr);
  EXPECT_FALSE(DeskInUse(s2_));
  // The rest stays, in a desk tree that still holds together.
  EXPECT_NE(LockTool(u3_), nullptr);
  EXPECT_NE(LockTool(u1_), nullptr);
  EXPECT_NE(DeskToolOf(d_), 0u);
  EXPECT_NE(DeskToolOf(s1_), 0u);
  EXPECT_NE(DeskToolOf(s1a_), 0u);
  EXPECT_EQ(DeskRelative(s1a_, DeskRelation::Parent), s1_);
  EXPECT_EQ(DeskRelative(s1_, DeskRelation::Parent), d_);
  // D now has S1 as its only child, since S2 was removed before the cancel.
  EXPECT_EQ(DeskChildren(d_), std::vector<DeskId>{s1_});
  EXPECT_TRUE(Exists(temp_ / "u3.txt"));
  // D's desk tool still sits at x 110, where SetUp placed it.
  EXPECT_EQ(LockTool(DeskToolOf(d_))->x, 110);
}

TEST_F(TrashDeskTest, TheTrashInsideARemovedDeskStays) {
  // The Trash lies in S1a, below the desk dropped on it.
  Tool* t = LockTool(trash_);
  // The Trash is taken off Top and added to S1a by hand, so the dropped desk D holds it two levels
  // down.
  ASSERT_TRUE(DeskRemoveTool(t->desk, trash_, false));
  ASSERT_TRUE(DeskAddTool(s1a_, *t));
  // Both flags set: the remove question is skipped and files are never copied, so the five answers
  // go to the desk question (Yes) and four file questions (No).
  g_shell.settings = kRemoveWithoutAsking | kTrashManagementOff;
  BoxAnswerer answers({"Yes", "No", "No", "No", "No"});
  EXPECT_EQ(Drop(DeskToolOf(d_)), 0);
  EXPECT_EQ(answers.Seen().size(), 5u);
  ASSERT_NE(LockTool(trash_), nullptr);
  // The Trash ends on Top, still visible, rather than going with S1a.
  EXPECT_EQ(LockTool(trash_)->desk, top_);
  EXPECT_TRUE(IsWindowVisible(Win(trash_)));
  for (DeskId d : {d_, s1_, s1a_, s2_}) EXPECT_FALSE(DeskInUse(d)) << d;
  std::vector<ToolHandle> left = DeskToolList(top_);
  EXPECT_EQ(left.size(), 2u);
  EXPECT_NE(std::find(left.begin(), left.end(), trash_), left.end());
  // Answered No: the files stay.
  EXPECT_TRUE(Exists(temp_ / "u1.txt"));
}

TEST_F(TrashTest, EmptyTrashTellsOfAReadOnlyFileAndDeletesTheRest) {
  WriteFileText(InTrash("a.txt"), "a");
  WriteFileText(InTrash("ro.txt"), "ro");
  WriteFileText(InTrash("hidden.txt"), "h");
  CreateDirectoryA(InTrash("sub").c_str(), nullptr);
  // ro.txt is read-only and hidden.txt hidden; EmptyTrash deletes the hidden one but not the
  // read-only one, and reports that with one box.
  SetFileAttributesA(InTrash("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(InTrash("hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  {
    BoxAnswerer answers({"OK"});
    EmptyTrash();
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("DOS has had a problem doing something for us."),
              std::string::npos);
  }
  EXPECT_FALSE(Exists(InTrash("a.txt")));
  EXPECT_FALSE(Exists(InTrash("hidden.txt")));
  EXPECT_TRUE(Exists(InTrash("ro.txt")));
  EXPECT_TRUE(IsDirectory(InTrash("sub")));
  // The read-only bit is cleared first, as Windows refuses to delete a read-only file.
  SetFileAttributesA(InTrash("ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(InTrash("ro.txt").c_str());
  RemoveDirectoryA(InTrash("sub").c_str());
}

TEST_F(TrashTest, TheDialogEmptiesTheTrashAndRefusesRestoreWhenManagementIsOff) {
  WriteFileText(InTrash("a.txt"), "a");
  {
    BoxAnswerer answers({"Empty Trash"});
    // Running the Trash with no dropped tool opens its dialog; the result is 1.
    EXPECT_EQ(RunTool(trash_, nullptr, POINT{3, 3}), 1);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Trash");
    EXPECT_EQ(seen[0].buttons,
              (std::vector<std::string>{"Restore Files", "Empty Trash", "Cancel"}));
  }
  EXPECT_FALSE(Exists(InTrash("a.txt")));

  // With trash management off, Restore Files only shows an error box.
  g_shell.settings = kTrashManagementOff;
  BoxAnswerer answers({"Restore Files", "OK"});
  EXPECT_EQ(RunTool(trash_, nullptr, POINT{3, 3}), 1);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, "Mavlen - Error");
  EXPECT_NE(seen[1].text.find("Trash management is not enabled."), std::string::npos);
  // The dialog closed: nothing is left open.
  EXPECT_EQ(FindBoxOfProcess(GetCurrentProcessId()), nullptr);
}

TEST_F(TrashTest, RestoreFilesListsTheTrashInItsRunRectangleAndKeepsNoSettings) {
  WriteFileText(InTrash("a.txt"), "a");
  Tool* t = LockTool(trash_);
  ASSERT_TRUE(t);
  // The run rectangle holds edges, not a size: left 100, top 120, right 500, bottom 420 gives a
  // 400 by 300 window at exactly those screen coordinates, as checked below.
  t->runRect = ToolRect{100, 120, 500, 420};
  // Copied before running so the Trash's arguments can be compared after the window closes.
  std::string arguments = t->arguments;
  {
    BoxAnswerer answers({"Restore Files"});
    EXPECT_EQ(RunTool(trash_, nullptr, POINT{3, 3}), 1);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  HWND w = FindWindowA(kDirClass, nullptr);
  ASSERT_TRUE(w) << "no directory window";
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 500);
  EXPECT_EQ(r.bottom, 420);
  char title[MAX_PATH] = {}, shortDir[MAX_PATH] = {};
  GetWindowTextA(w, title, MAX_PATH);
  // The title is the trash directory's short path in upper case, so the expected text is built the
  // same way.
  GetShortPathNameA(trashDir_.c_str(), shortDir, MAX_PATH);
  CharUpperA(shortDir);
  EXPECT_EQ(std::string(title), shortDir);
  DirWindow* dw = DirWindowOf(w);
  ASSERT_TRUE(dw);
  ASSERT_EQ(dw->count, 1);
  EXPECT_EQ(dw->entries[0].name + "." + dw->entries[0].extension, "A.TXT");
  // The Trash is no Dir tool: the window's view stays out of it.
  SendMessageA(w, WM_COMMAND, IDM_DIR_SHORT, 0);
  SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(LockTool(trash_)->arguments, arguments);
}

}  // namespace
