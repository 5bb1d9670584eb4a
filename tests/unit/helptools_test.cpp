// What the Help and Notes tools open for a tool, and the text of the tool
// information box.
#include <gtest/gtest.h>

#include <string>

#include "shell/core/desk.h"
#include "shell/tools/infotext.h"
#include "shell/tools/tooltext.h"

namespace {

// Builds a tool that sits in no desk. The program is left empty unless given, and the cases use
// that to show what an empty path yields.
Tool Make(ToolType type, const std::string& name, const std::string& program = "") {
  Tool t;
  SetType(t, type);
  t.name = name;
  t.program = program;
  return t;
}

// Fixed settings for every planning call. helpProg and noteProg are the programs expected when a
// tool names none of its own, and helpDir and notesDir are the folders the planned file is put in.
ToolTextSettings Settings() {
  ToolTextSettings s;
  s.helpProg = "VIEWHELP.EXE";
  s.noteProg = "NOTEPAD.EXE";
  s.helpDir = "C:\\MAVLEN\\HELP";
  s.notesDir = "C:\\MAVLEN\\NOTES";
  return s;
}

// The expected files show the naming rule. A File tool takes its stem from its program path: the
// part after the last separator, up to its first dot, so style.tar.gz gives style. Its file ends
// in .hlp for help or .txt for notes. The other types here take their stem from the name, cut at
// the first blank, dot, slash or backslash, and end in .qxr.
TEST(ToolText, FileNamesOfDroppedTools) {
  struct Case {
    bool help;
    Tool tool;
    const char* program;
    const char* file;
  } cases[] = {
      {false, Make(ToolType::Trash, "Trash"), "NOTEPAD.EXE", "C:\\MAVLEN\\NOTES\\Trash.qxr"},
      {false, Make(ToolType::File, "Word Perfect", "C:\\WP\\WP.EXE"), "NOTEPAD.EXE",
       "C:\\MAVLEN\\NOTES\\WP.txt"},
      // The stem comes from the path, not from the name.
      {true, Make(ToolType::File, "My letter", "C:\\DOCS\\LETTER.DOC"), "VIEWHELP.EXE",
       "C:\\MAVLEN\\HELP\\LETTER.hlp"},
      {false, Make(ToolType::Trash, "Old Trash"), "NOTEPAD.EXE", "C:\\MAVLEN\\NOTES\\Old.qxr"},
      {false, Make(ToolType::Desk, "Work.Desk/2"), "NOTEPAD.EXE", "C:\\MAVLEN\\NOTES\\Work.qxr"},
      {false, Make(ToolType::Dir, "A\\B"), "NOTEPAD.EXE", "C:\\MAVLEN\\NOTES\\A.qxr"},
      {true, Make(ToolType::File, "Calc", "D:CALC.EXE"), "VIEWHELP.EXE",
       "C:\\MAVLEN\\HELP\\CALC.hlp"},
      {true, Make(ToolType::File, "Tool", "C:/UNIX/style.tar.gz"), "VIEWHELP.EXE",
       "C:\\MAVLEN\\HELP\\style.hlp"},
      {false, Make(ToolType::File, "NoProgram"), "NOTEPAD.EXE", "C:\\MAVLEN\\NOTES\\.txt"},
  };
  // self is the tool the other tool was dropped on. Because a tool was dropped, no case expects
  // the introduction to be searched for.
  Tool self = Make(ToolType::Notes, "Notes");
  for (const Case& c : cases) {
    ToolTextPlan p = PlanToolText(c.help, self, &c.tool, Settings());
    EXPECT_EQ(p.page, 0) << c.tool.name;
    EXPECT_EQ(p.program, c.program) << c.tool.name;
    EXPECT_EQ(p.file, c.file) << c.tool.name;
    EXPECT_FALSE(p.findIntro);
  }
}

// A tool's own help and notes fields replace the matching settings, and each pair is picked by the
// help flag.
TEST(ToolText, ATool_sOwnFilesAndProgramsWin) {
  Tool x = Make(ToolType::File, "Editor", "C:\\ED\\ED.EXE");
  x.helpFile = "C:\\ED\\ED.HLP";
  x.helpProgram = "winhelp.exe";
  x.notesFile = "C:\\ED\\MINE.TXT";
  x.notesProgram = "WRITE.EXE";
  Tool self = Make(ToolType::Help, "Help");
  ToolTextPlan h = PlanToolText(true, self, &x, Settings());
  EXPECT_EQ(h.program, "winhelp.exe");
  EXPECT_EQ(h.file, "C:\\ED\\ED.HLP");
  ToolTextPlan n = PlanToolText(false, self, &x, Settings());
  EXPECT_EQ(n.program, "WRITE.EXE");
  EXPECT_EQ(n.file, "C:\\ED\\MINE.TXT");
  // A basic tool with a help file of its own still shows its page.
  Tool opt = Make(ToolType::Opt, "Opt");
  opt.helpFile = "C:\\X.HLP";
  // Type Opt expects 'H', which is letters[7] in the next test.
  EXPECT_EQ(PlanToolText(true, self, &opt, Settings()).page, 'H');
}

// A basic type's page is the letter at its type value in letters: value 0 expects 'A', value 1
// 'B', and so on. The File tool instead gets a help file built from its empty program, so the stem
// is empty.
TEST(ToolText, HelpPagesOfEveryBasicType) {
  const char letters[] = "ABCDEFGHIJK";
  Tool self = Make(ToolType::Help, "Help");
  for (int type = 0; type < kToolTypeCount; ++type) {
    Tool x = Make(static_cast<ToolType>(type), "T");
    ToolTextPlan p = PlanToolText(true, self, &x, Settings());
    if (type == static_cast<int>(ToolType::File)) {
      EXPECT_EQ(p.page, 0);  // a user tool never shows a page
      EXPECT_EQ(p.file, "C:\\MAVLEN\\HELP\\.hlp");
    } else {
      EXPECT_EQ(p.page, letters[type]) << type;
    }
    // The Notes tool never shows a page.
    EXPECT_EQ(PlanToolText(false, self, &x, Settings()).page, 0);
  }
}

TEST(ToolText, DoubleClickDefaults) {
  Tool help = Make(ToolType::Help, "Help");
  ToolTextPlan h = PlanToolText(true, help, nullptr, Settings());
  EXPECT_EQ(h.program, "WRITE.EXE");  // not the HelpProg setting
  EXPECT_EQ(h.file, "MAVLEN.INT");
  EXPECT_TRUE(h.findIntro);
  EXPECT_EQ(h.fallbackProgram, "VIEWHELP.EXE");  // the HelpProg setting, when WRITE.EXE is missing
  Tool notes = Make(ToolType::Notes, "Notes");
  ToolTextPlan n = PlanToolText(false, notes, nullptr, Settings());
  EXPECT_EQ(n.program, "NOTEPAD.EXE");
  EXPECT_EQ(n.file, "NOTES.TXT");
  EXPECT_FALSE(n.findIntro);
  EXPECT_TRUE(n.findNotes);
  EXPECT_EQ(n.fallbackProgram, "");
  // The introduction found once is kept in the tool and used as it is.
  help.helpFile = "C:\\WINDOWS\\MAVLEN.IN_";
  help.helpProgram = "C:\\APPS\\VIEW.EXE";
  h = PlanToolText(true, help, nullptr, Settings());
  EXPECT_EQ(h.program, "C:\\APPS\\VIEW.EXE");
  EXPECT_EQ(h.file, "C:\\WINDOWS\\MAVLEN.IN_");
  EXPECT_FALSE(h.findIntro);
  EXPECT_EQ(h.fallbackProgram, "");  // a program the user chose is never replaced
}

// The tool information report over a real desk tree.
class ToolInfoTest : public ::testing::Test {
 protected:
  // Tools() and the desks are shared across tests, so both are emptied before each one. The
  // headings are stored in the order the report prints them: name, path, dir, args, pos, desk, its
  // tools, parent, its desks.
  void SetUp() override {
    Tools().Clear();
    ResetDesks();
    const char* headings[] = {"   Name: ",
                              "   Path: ",
                              "    Dir: ",
                              "   Args: ",
                              "    Pos: ",
                              "In Desk ",
                              " which contains Tools:",
                              "The parent desk is ",
                              " which contains Desks:"};
    for (int i = 0; i < 9; ++i) texts_.headings[i] = headings[i];
    // runShowWords is indexed by the run-show bits of a tool's kind. Value 0 prints as Default, or
    // as the run rectangle when one is set.
    texts_.runShowWords[0] = "Default";
    texts_.runShowWords[1] = "Iconic";
    texts_.runShowWords[2] = "Fullscreen";
  }
  // Emptying again keeps one test's tree out of the next test.
  void TearDown() override {
    Tools().Clear();
    ResetDesks();
  }
  // Allocates a tool in the shared store, locks it to get a pointer, and adds it to desk; a result
  // of 1 from DeskAddTool is expected here. display defaults to kNoDirName, so the tool shows its
  // name.
  Tool& New(DeskId desk, ToolType type, const std::string& name,
            std::uint16_t display = kNoDirName) {
    ToolHandle h = Tools().Allocate();
    Tool* t = LockTool(h);
    SetType(*t, type);
    t->name = name;
    t->display = display;
    EXPECT_EQ(DeskAddTool(desk, *t), 1);
    return *t;
  }
  // A Desk tool's desk field gives the id of the desk it stands for. A parent of 0 links the new
  // desk to itself, which the report shows as <The Top Desk> with the parent <itself>.
  DeskId NewDesk(DeskId parent, const std::string& name) {
    Tool& t = New(0, ToolType::Desk, name);
    DeskId id = t.desk;
    EXPECT_EQ(DeskLinkChild(id, parent == 0 ? id : parent), 1);
    return id;
  }
  ToolInfoTexts texts_;
};

// In the expected text, the Dir tool with display 0 lists its directory, the tool with kNoName
// shows "-", and Chess is missing because it is in Games. The desks are listed newest first: Work
// before Games.
TEST_F(ToolInfoTest, UserToolInTheTopDesk) {
  DeskId top = NewDesk(0, "Main");
  DeskId games = NewDesk(top, "Games");
  NewDesk(top, "Work");
  Tool& dir = New(top, ToolType::Dir, "Dir", 0);
  dir.directory = "C:\\LETTERS";
  New(top, ToolType::Trash, "Hidden name", kNoDirName | kNoName);
  Tool& pad = New(top, ToolType::File, "Notepad");
  pad.program = "NOTEPAD.EXE";
  pad.directory = "C:\\DOCS";
  pad.arguments = "%0";
  New(games, ToolType::File, "Chess");
  EXPECT_EQ(BuildToolInfo(pad, texts_),
            "\n   Name: Notepad\n   Path: NOTEPAD.EXE\n    Dir: C:\\DOCS\n   Args: %0"
            "\n    Pos: Default"
            "\nIn Desk <The Top Desk> Main, "
            "\n which contains Tools:C:\\LETTERS, -, Notepad, and Desks: Work, Games, \n"
            "\nThe parent desk is <itself> Main, "
            "\n which contains Desks:Work, Games, ");
}

// A run rectangle prints as "left top, right bottom". A run-show value of 1 replaces it with
// Iconic. Opt's arguments are left out and print as an empty Args line.
TEST_F(ToolInfoTest, PositionAndSubDesk) {
  DeskId top = NewDesk(0, "Main");
  DeskId games = NewDesk(top, "Games");
  Tool& chess = New(games, ToolType::File, "Chess");
  chess.runRect = ToolRect{100, 50, 500, 350};
  Tool& opt = New(games, ToolType::Opt, "Opt");
  opt.arguments = "not shown for basic tools";
  std::string info = BuildToolInfo(chess, texts_);
  EXPECT_NE(info.find("\n    Pos: 100 50, 500 350\nIn Desk Games, "), std::string::npos) << info;
  EXPECT_NE(info.find("\nThe parent desk is Main, \n which contains Desks:Games, "),
            std::string::npos)
      << info;
  // OR-ing shifted bits into kind selects the run-show word.
  chess.kind = static_cast<std::uint16_t>(chess.kind | (1 << kRunShowShift));
  EXPECT_NE(BuildToolInfo(chess, texts_).find("    Pos: Iconic\n"), std::string::npos);
  // This OR is applied on top of the earlier 1, so the field becomes 3.
  chess.kind = static_cast<std::uint16_t>(chess.kind | (3 << kRunShowShift));  // 3 acts as 0
  EXPECT_NE(BuildToolInfo(chess, texts_).find("    Pos: 100 50, 500 350\n"), std::string::npos);
  std::string o = BuildToolInfo(opt, texts_);
  EXPECT_NE(o.find("\n   Args: \n    Pos: Default\n"), std::string::npos) << o;
  // A Desk tool's own desk is the one it stands for.
  Tool* gamesTool = LockTool(DeskFirstTool(games));
  while (gamesTool && !IsType(*gamesTool, ToolType::Desk))
    gamesTool = LockTool(gamesTool->nextInDesk);
  ASSERT_NE(gamesTool, nullptr);
  EXPECT_NE(BuildToolInfo(*gamesTool, texts_)
                .find("In Desk Games, \n which contains Tools:Chess, Opt, \n"),
            std::string::npos);
}

// Sixty tools overflow the report's limit. The tool list ends in " ..." and the parent lines that
// follow are cut so the text is exactly 383 characters.
TEST_F(ToolInfoTest, AFullDeskEndsWithDotsAndKeepsToTheLimit) {
  DeskId top = NewDesk(0, "Main");
  Tool* first = nullptr;
  for (int i = 0; i < 60; ++i) {
    Tool& t = New(top, ToolType::File, "Tool number " + std::to_string(i));
    if (!first) first = &t;
  }
  std::string info = BuildToolInfo(*first, texts_);
  EXPECT_LE(info.size(), 383u);
  std::size_t dots = info.find(" ...");
  ASSERT_NE(dots, std::string::npos) << info;
  // Nothing of the tool list after the dots; the parent lines follow as far
  // as they fit.
  EXPECT_EQ(info.find("Tool number", dots), std::string::npos);
  // The parent lines are cut at the limit.
  EXPECT_EQ(info.size(), 383u);
  EXPECT_EQ(info.find(" ...\n\nThe pare"), dots) << info;

  // A long label that does not fit stops the list early enough for the
  // parent lines to fit whole.
  Tools().Clear();
  // The tree is shared, so it is rebuilt for the second half.
  ResetDesks();
  top = NewDesk(0, "Main");
  first = &New(top, ToolType::File, "First");
  for (int i = 0; i < 12; ++i) New(top, ToolType::File, "Tool " + std::to_string(i));
  // The 200-character name cannot fit. The list ends before it, after "Tool 11, ", and the parent
  // lines still fit whole.
  New(top, ToolType::File, std::string(200, 'L'));
  info = BuildToolInfo(*first, texts_);
  EXPECT_LE(info.size(), 383u);
  EXPECT_NE(
      info.find("Tool 11,  ...\n\nThe parent desk is <itself> Main, \n which contains Desks:"),
      std::string::npos)
      << info;
}

}  // namespace
