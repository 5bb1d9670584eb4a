// Making tools: the limit, the failure path, copies, user tools, Dir tools
// and Desk tools.
#include "tests/win/toolrig.h"

namespace {

class MakeToolTest : public ToolTest {
 protected:
  // Each test gets a desk "Top" made under desk 1 at (10, 10). kModified is cleared afterwards, so
  // a test can tell whether its own step marked the state changed.
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    ClearState(kModified);
  }
  // Id of the "Top" desk; 0 until SetUp has run.
  DeskId top_ = 0;
};

TEST_F(MakeToolTest, The251stToolIsMadeAndNoFurther) {
  while (ToolCount() < 250) Make(ToolType::File, "", top_, 300, 300);
  EXPECT_NE(Make(ToolType::File, "one more", top_, 300, 300), 0u);
  EXPECT_EQ(ToolCount(), 251);
  BoxAnswerer answers({"OK"});
  // Asking CreateTool for one more tool shows an error box and returns handle 0. Both the tool
  // count and Top's tool list stay at 251.
  ToolHandle h = CreateTool(g_shell.instance, nullptr, "too many", nullptr, nullptr,
                            static_cast<std::uint16_t>(ToolType::File), 0, top_, 300, 300, -1, -1,
                            -1, -1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(h, 0u);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen - Error");
  EXPECT_NE(seen[0].text.find("You have over 250 tools."), std::string::npos);
  EXPECT_EQ(ToolCount(), 251);
  EXPECT_EQ(DeskToolList(top_).size(), 251u);
}

TEST_F(MakeToolTest, AFailedDeskLeavesNoTraceAndTheShellRunsOn) {
  // Taken before the failed attempt, so the test can show that a desk slot the attempt used was
  // handed back.
  std::uint16_t freeBefore = Desks().freeCount;
  BoxAnswerer answers({"OK"});
  // Parent desk 3 is not in use: the new desk cannot be linked under it.
  ToolHandle h = CreateTool(g_shell.instance, nullptr, "Lost", nullptr, nullptr,
                            static_cast<std::uint16_t>(ToolType::Desk), 0, 0, 50, 50, -1, -1, -1,
                            -1, 3, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The failure leaves nothing behind: handle 0, a "Desks are corrupt." box and one tool as
  // before. No window is titled "Lost", and the main window is still there.
  EXPECT_EQ(h, 0u);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find("Desks are corrupt."), std::string::npos);
  EXPECT_EQ(ToolCount(), 1);
  EXPECT_EQ(Desks().freeCount, freeBefore);
  EXPECT_TRUE(IsWindow(g_shell.mainWindow));  // no assertion ended the shell
  EXPECT_EQ(FindWindowA(kToolClass, "Lost"), nullptr);
}

TEST_F(MakeToolTest, ACopyOfADeskIsANewEmptyDeskBesideIt) {
  DeskId d = MakeDesk("Work", top_, 60, 10);
  Make(ToolType::File, "inside", d, 110, 10);
  ToolHandle deskTool = DeskToolOf(d);
  // A non-default run rectangle is set first, so the copy's reset of it to -1 can be seen.
  LockTool(deskTool)->runRect = ToolRect{1, 2, 3, 4};
  // Copying a desk tool makes a new desk under the same parent. The new desk holds only the copy,
  // which keeps the name. The position is chosen automatically, and the state is not marked
  // modified.
  ToolHandle copy = CopyTool(*LockTool(deskTool));
  ASSERT_NE(copy, 0u);
  Tool* c = LockTool(copy);
  EXPECT_NE(c->desk, d);
  EXPECT_EQ(DeskRelative(c->desk, DeskRelation::Parent), top_);
  EXPECT_EQ(DeskToolList(c->desk), std::vector<ToolHandle>{copy});
  EXPECT_EQ(c->name, "Work");
  EXPECT_EQ(c->runRect.left, -1);
  EXPECT_NE(c->x, -1);  // placed automatically
  EXPECT_FALSE(StateIs(kModified));

  // A copy of an ordinary tool joins the same desk.
  ToolHandle t = Make(ToolType::Trash, "bin", d, 160, 10);
  // An ordinary tool's copy stays on the source's desk with the same kind, unlike a desk copy.
  ToolHandle tc = CopyTool(*LockTool(t));
  EXPECT_EQ(LockTool(tc)->desk, d);
  EXPECT_EQ(LockTool(tc)->kind, LockTool(t)->kind);
}

// Each case joins the directory and the file into an upper-case program path, with a single
// backslash after a root such as "C:\". The directory is kept exactly as passed, so "c:\work"
// stays lower case. The tool's name and window title are the lower-cased file name. The test
// expects the new tool second from the end of Top's list.
TEST_F(MakeToolTest, UserToolsFromADirectoryWindow) {
  ToolHandle dirTool = Make(ToolType::Dir, "Dir", top_, 60, 10, WithPictureIndex(0, 4), "C:\\");
  struct Case {
    const char* dir;
    const char* file;
    const char* program;
  } cases[] = {{"C:\\", "X.TXT", "C:\\X.TXT"},
               {"C:\\DOCS", "X.TXT", "C:\\DOCS\\X.TXT"},
               {"c:\\work", "Edit.exe", "C:\\WORK\\EDIT.EXE"}};
  for (const Case& c : cases) {
    ASSERT_EQ(MakeUserTool(Win(dirTool), c.dir, c.file, false), 1);
    Tool* t = LockTool(DeskToolList(top_)[DeskToolList(top_).size() - 2]);
    EXPECT_EQ(t->program, c.program);
    EXPECT_EQ(t->directory, c.dir);
    EXPECT_TRUE(IsType(*t, ToolType::File));
    std::string lower = c.file;
    // CharLowerA lowers the string's buffer in place, up to its terminating null.
    CharLowerA(&lower[0]);
    EXPECT_EQ(t->name, lower);
    char title[64] = {};
    GetWindowTextA(WindowOf(*t), title, sizeof title);
    EXPECT_EQ(std::string(title), lower);
  }
  // After the loop the EDIT.EXE tool carries picture 2, while the first X.TXT tool, at index 1 of
  // Top's list, carries picture 0.
  Tool* exe = LockTool(DeskToolList(top_)[DeskToolList(top_).size() - 2]);
  EXPECT_EQ(PictureIndex(exe->display), 2);  // "Program"
  Tool* txt = LockTool(DeskToolList(top_)[1]);
  EXPECT_EQ(PictureIndex(txt->display), 0);  // "File"
  EXPECT_TRUE(StateIs(kModified));

  // A plain STATIC popup belongs to no tool, so MakeUserTool is expected to make nothing and
  // return 0.
  HWND gone =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(MakeUserTool(gone, "C:\\", "Y.TXT", false), 0);
  DestroyWindow(gone);
}

TEST_F(MakeToolTest, AUserToolFindsItsHelpFile) {
  std::string dir = temp_.path();
  WriteFileText(temp_ / "EDIT.hlp", "help");
  // A help file with the program's base name beside it is picked up. The expected path is the
  // whole path upper-cased with a lower-case "hlp" extension, e.g. "...\EDIT.hlp". The help
  // program is winhelp.exe, and the name "Editor" is lowered.
  ASSERT_EQ(AddUserTool(temp_ / "edit.exe", dir, "", "Editor", top_, false, false), 1);
  Tool* t = LockTool(DeskToolList(top_)[0]);
  std::string upper = temp_ / "EDIT.hlp";
  CharUpperA(&upper[0]);
  upper.replace(upper.size() - 3, 3, "hlp");
  EXPECT_EQ(t->helpFile, upper);
  EXPECT_EQ(t->helpProgram, "winhelp.exe");
  EXPECT_EQ(t->name, "editor");

  // No help file exists for other.exe, so helpFile stays empty. The last argument true is expected
  // to make the tool hidden: its window is not visible and kHidden is set.
  ASSERT_EQ(AddUserTool(temp_ / "other.exe", dir, "", "Other", top_, false, true), 1);
  Tool* o = LockTool(DeskToolList(top_)[1]);
  EXPECT_TRUE(o->helpFile.empty());
  EXPECT_FALSE(IsWindowVisible(WindowOf(*o)));
  EXPECT_TRUE(HasDisplay(*o, kHidden));
}

TEST_F(MakeToolTest, ADirToolFromATreeOrDirectoryWindow) {
  ToolHandle source =
      Make(ToolType::File, "notes", top_, 60, 10, WithPictureIndex(0, 11) | kNoName);
  // A Dir tool made from a File tool's window is named "Dir" and takes picture 4. It clears
  // kNoDirName but keeps kNoName from the source's display bits, and it joins the source's desk.
  HWND w = MakeDirTool(Win(source), "C:\\WINDOWS\\SYSTEM", false);
  ASSERT_NE(w, nullptr);
  Tool* t = ToolOfWindow(w);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(IsType(*t, ToolType::Dir));
  EXPECT_EQ(t->directory, "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(t->name, "Dir");
  EXPECT_EQ(PictureIndex(t->display), 4);
  EXPECT_FALSE(HasDisplay(*t, kNoDirName));
  EXPECT_TRUE(HasDisplay(*t, kNoName));  // other display bits kept
  EXPECT_EQ(t->desk, top_);
  EXPECT_TRUE(StateIs(kModified));
  // It shows its directory, measured in the directory font.
  RECT r;
  GetWindowRect(w, &r);
  // The height is a 32-pixel picture, the directory font's band and 2 more pixels; a 10-pixel band
  // gives 44.
  EXPECT_EQ(r.bottom - r.top, 32 + g_shell.dirFont.height + 2);
}

TEST_F(MakeToolTest, ADeskToolForAnImportedGroup) {
  // The name is cut to its first 29 characters. The new desk is placed under top_ and holds only
  // its own tool.
  ToolHandle h = MakeDeskTool("A group name that is far too long for a tool", top_);
  ASSERT_NE(h, 0u);
  Tool* t = LockTool(h);
  EXPECT_EQ(t->name, "A group name that is far too ");
  EXPECT_EQ(t->name.size(), 29u);
  EXPECT_EQ(DeskRelative(t->desk, DeskRelation::Parent), top_);
  EXPECT_EQ(DeskToolList(t->desk), std::vector<ToolHandle>{h});
}

}  // namespace
