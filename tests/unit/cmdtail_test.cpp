// What a launch hands the started program.
#include "shell/core/cmdtail.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PromptLog {
  int calls = 0;
  std::string label;
};

TEST(ArgumentTemplates, PlaceholdersDroppedFilesAndThePrompt) {
  const std::string prog = "C:\\UTIL\\EDIT.EXE";
  PromptLog log;
  std::string answer = "typed";
  ArgumentPrompt prompt = [&](const std::string& label) {
    ++log.calls;
    log.label = label;
    return answer;
  };
  // The expectations: %0 is the program and %1 the dropped file. Other %digits give nothing, so
  // "%2%9-%" gives "-%". A % not before a digit stays, and so does a single ?. A dropped file that
  // the template never asks for replaces the whole text, so "-x" gives "C:\A.TXT".
  struct Case {
    const char* tmpl;
    bool dropped;
    const char* want;
  } cases[] = {
      {"%0", false, "C:\\UTIL\\EDIT.EXE"},
      {"-x %1", true, "-x C:\\A.TXT"},
      {"-x", true, "C:\\A.TXT"},  // a dropped file not asked for is the whole text
      {"-x %1", false, "-x "},
      {"%2%9-%", false, "-%"},
      {"%0 %1 %0", true, "C:\\UTIL\\EDIT.EXE C:\\A.TXT C:\\UTIL\\EDIT.EXE"},
      {"", false, ""},
      {"", true, "C:\\A.TXT"},
      {"100%", false, "100%"},
      {"a?b", false, "a?b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandArguments(prog, c.tmpl, c.dropped, "C:\\A.TXT", prog, prompt), c.want)
        << c.tmpl;
  EXPECT_EQ(log.calls, 0);

  EXPECT_EQ(ExpandArguments(prog, "-o ??", false, "", prog, prompt), "-o typed");
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.label, prog);
  // The prompt counts as using the dropped file: the answer stands.
  answer = "";
  EXPECT_EQ(ExpandArguments(prog, "??", true, "C:\\A.TXT", prog, prompt), "");
  // A long name with blanks stays one argument, wherever it goes.
  const std::string report = "C:\\Docs\\Quarterly Report.txt";
  EXPECT_EQ(ExpandArguments(prog, "-x %1", true, report, prog, prompt),
            "-x \"C:\\Docs\\Quarterly Report.txt\"");
  // With no blank in the name, as in the cases above, no quotes are added.
  EXPECT_EQ(ExpandArguments(prog, "", true, report, prog, prompt),
            "\"C:\\Docs\\Quarterly Report.txt\"");
  EXPECT_EQ(ExpandArguments(prog, "???", false, "", prog, prompt), "?");
}

TEST(ArgumentTemplates, NeverLongerThan79Characters) {
  // prog is 70 characters, so "%0 %0 %0" expands to 212 and is cut to 79: prog, a blank and eight
  // more P.
  const std::string prog(70, 'P');
  std::string a = ExpandArguments(prog, "%0 %0 %0", false, "", prog, nullptr);
  EXPECT_EQ(a.size(), 79u);
  EXPECT_EQ(a, (prog + " " + prog).substr(0, 79));
  EXPECT_EQ(ExpandArguments(prog, std::string(200, 'x'), false, "", prog, nullptr).size(), 79u);
  // An unasked dropped file of 100 characters still replaces the text and is cut to 79; having no
  // blank, it gets no quotes.
  EXPECT_EQ(ExpandArguments(prog, "x", true, std::string(100, 'd'), prog, nullptr),
            std::string(79, 'd'));
  ArgumentPrompt longAnswer = [](const std::string&) { return std::string(100, 'y'); };
  // The prompt's answer is cut too: "ab " takes 3 characters, leaving 76.
  EXPECT_EQ(ExpandArguments(prog, "ab ??", false, "", prog, longAnswer),
            "ab " + std::string(76, 'y'));
}

TEST(Runnable, ExtensionsInAnyCase) {
  struct Case {
    const char* path;
    int runnable;
    const char* ext;
  } cases[] = {{"C:\\UTIL\\EDIT.EXE", 1, ".EXE"},
               {"go.bat", 1, ".bat"},
               {"x.Pif", 1, ".Pif"},
               {"C:\\COMMAND.COM", 1, ".COM"},
               {"LETTER.WRI", 0, ".WRI"},
               {"C:\\DIR.EXE\\README", 0, ""},
               {"noext", 0, ""},
               {"a.exe.txt", 0, ".txt"},
               // Long names: the whole extension of the whole path.
               {"C:\\Reports\\Quarterly Report.docx", 0, ".docx"},
               {"x.exez", 0, ".exez"},
               {"C:\\A.B\\noext", 0, ""},
               {"C:\\Program Files\\A Rather Long Folder Name For An Application Of Today\\"
                "Another Long Folder Name Below It\\And One More Level Of Folders\\app.exe",
                1, ".exe"}};
  // The extension comes from the last path part only, so "C:\DIR.EXE\README" has none. It is
  // compared whole, so ".exez" is not ".exe". It matches the runnable list in any case but is
  // returned as written.
  for (const Case& c : cases) {
    std::string ext;
    EXPECT_EQ(IsRunnable(c.path, &ext), c.runnable) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
  // The list's first entry is .EXE and its fourth .COM; the cases show that .BAT and .PIF also
  // count.
  EXPECT_STREQ(kRunnableExtensions[0], ".EXE");
  EXPECT_STREQ(kRunnableExtensions[3], ".COM");
}

TEST(Associations, FirstWordOfTheValue) {
  std::string p;
  // The program is the first word after leading blanks, tabs or newlines; a value made only of
  // those gives false.
  EXPECT_TRUE(AssociatedProgram("write.exe ^.wri", p));
  EXPECT_EQ(p, "write.exe");
  EXPECT_TRUE(AssociatedProgram(" \t\nnotepad.exe", p));
  EXPECT_EQ(p, "notepad.exe");
  EXPECT_FALSE(AssociatedProgram("  \t ", p));
  EXPECT_FALSE(AssociatedProgram("", p));
}

// The system's open commands as the registry gives them, for a document
// with and without a blank in its path.
TEST(Associations, OpenCommandsOfTheSystem) {
  struct Case {
    const char* command;
    const char* document;
    const char* program;
    const char* tail;
  } cases[] = {
      {"\"C:\\Program Files\\Ed\\ed.exe\" \"%1\"", "C:\\A B\\x.txt",
       "C:\\Program Files\\Ed\\ed.exe", "\"C:\\A B\\x.txt\""},
      {"C:\\windows\\notepad.exe %1", "C:\\A B\\x.txt", "C:\\windows\\notepad.exe",
       "\"C:\\A B\\x.txt\""},
      {"C:\\Program Files\\Ed\\ED.EXE /open %L", "C:\\x.txt",
       "C:\\Program Files\\Ed\\ED.EXE", "/open C:\\x.txt"},
      {"  ed.exe", "C:\\A B\\x.txt", "ed.exe", "\"C:\\A B\\x.txt\""},
      {"viewer %1 %*", "C:\\x.txt", "viewer", "C:\\x.txt"},
      {"viewer /p:100%% %I %2 %1", "C:\\x.txt", "viewer", "/p:100% C:\\x.txt"},
      {"C:\\tools\\exec.exeviewer.exe -a", "C:\\x.txt", "C:\\tools\\exec.exeviewer.exe",
       "-a C:\\x.txt"},
  };
  for (const Case& c : cases) {
    std::string program, tail;
    ASSERT_TRUE(SplitOpenCommand(c.command, c.document, program, tail)) << c.command;
    EXPECT_EQ(program, c.program) << c.command;
    EXPECT_EQ(tail, c.tail) << c.command;
  }
  std::string program, tail;
  // Fails on an empty or blank command, an unclosed quote, and an empty quoted program.
  EXPECT_FALSE(SplitOpenCommand("", "C:\\x.txt", program, tail));
  EXPECT_FALSE(SplitOpenCommand("   ", "C:\\x.txt", program, tail));
  EXPECT_FALSE(SplitOpenCommand("\"unclosed %1", "C:\\x.txt", program, tail));
  EXPECT_FALSE(SplitOpenCommand("\"\" %1", "C:\\x.txt", program, tail));
}

TEST(RunShow, ShowCommandsAndRunRectangles) {
  // 0, 1 and 2 pick normal, minimized and maximized; other values, such as 3, fall back to normal.
  EXPECT_EQ(ShowCommandFor(0), kShowNormal);
  EXPECT_EQ(ShowCommandFor(1), kShowMinimized);
  EXPECT_EQ(ShowCommandFor(2), kShowMaximized);
  EXPECT_EQ(ShowCommandFor(3), kShowNormal);
  // The corners count inclusively: 209 - 10 + 1 = 200 wide, 119 - 20 + 1 = 100 high.
  RunPlace p = PlaceOfRunRect(10, 20, 209, 119);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  EXPECT_EQ(p.width, 200);
  EXPECT_EQ(p.height, 100);
}

}  // namespace
