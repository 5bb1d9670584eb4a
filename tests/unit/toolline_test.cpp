// The tool file's line format, its reader and the version decision.
#include "shell/core/toolline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/core/toolversion.h"

namespace {

// Fails the test unless ParseToolLine returns 1, even for short lines.
ToolLine Parsed(const std::string& text) {
  ToolLine l;
  EXPECT_EQ(ParseToolLine(text, l), 1);
  return l;
}

// A tool with every field set: x -5 and y 700 check that negative and off-screen positions are
// written as they are.
ToolLine SampleTool() {
  ToolLine t;
  t.name = "Editor";
  t.program = "C:\\UTIL\\EDIT.EXE";
  t.directory = "C:\\WORK";
  t.arguments = "-x %1";
  t.x = -5;
  t.y = 700;
  t.desk = 3;
  t.kind = 0x0398;
  t.display = 0x0214;
  t.left = 10;
  t.right = 209;
  t.top = 20;
  t.bottom = 119;
  t.parentDesk = 1;
  t.image = "EDIT";
  t.notesFile = "C:\\MAVLEN\\NOTES\\EDIT.TXT";
  t.notesProgram = "NOTEPAD.EXE";
  t.helpFile = "C:\\UTIL\\EDIT.HLP";
  t.helpProgram = "winhelp.exe";
  return t;
}

// Compares every field, so a round trip that loses any of them fails.
void ExpectSame(const ToolLine& a, const ToolLine& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.program, b.program);
  EXPECT_EQ(a.directory, b.directory);
  EXPECT_EQ(a.arguments, b.arguments);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.desk, b.desk);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.display, b.display);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_EQ(a.parentDesk, b.parentDesk);
  EXPECT_EQ(a.image, b.image);
  EXPECT_EQ(a.notesFile, b.notesFile);
  EXPECT_EQ(a.notesProgram, b.notesProgram);
  EXPECT_EQ(a.helpFile, b.helpFile);
  EXPECT_EQ(a.helpProgram, b.helpProgram);
}

TEST(ToolLineFormat, WritesTheFieldsInFileOrderWithTheRectangleLeftRightTopBottom) {
  // Fields are separated by " , " and the line ends with one. kind 0x0398 and display 0x0214 are
  // written in decimal as 920 and 532.
  EXPECT_EQ(FormatToolLine(SampleTool()),
            "Editor , C:\\UTIL\\EDIT.EXE , C:\\WORK , -x %1 , -5 , 700 , 3 , 920 , 532 , "
            "10 , 209 , 20 , 119 , 1 , EDIT , C:\\MAVLEN\\NOTES\\EDIT.TXT , NOTEPAD.EXE , "
            "C:\\UTIL\\EDIT.HLP , winhelp.exe , ");
  ToolLine empty;
  empty.left = empty.right = empty.top = empty.bottom = -1;
  // Empty texts are written as "?", and numbers appear as stored, including the -1 rectangle.
  EXPECT_EQ(FormatToolLine(empty),
            "? , ? , ? , ? , 0 , 0 , 0 , 0 , 0 , -1 , -1 , -1 , -1 , 0 , ? , ? , ? , ? , ? , ");
}

TEST(ToolLineFormat, RoundTripsEveryField) {
  ToolLine t = SampleTool();
  ExpectSame(Parsed(FormatToolLine(t)), t);
  // A trailing carriage return reads back the same as none.
  ExpectSame(Parsed(FormatToolLine(t) + "\r"), t);
  t.x = -32768;
  t.y = 32767;
  t.desk = 65535;
  t.arguments = "??";
  t.name = " two  blanks ";
  ExpectSame(Parsed(FormatToolLine(t)), t);
}

TEST(ToolLineFormat, CommasAndLineBreaksInTextsBecomeBlanks) {
  ToolLine t = SampleTool();
  t.name = "Letters, mine";
  // Each comma, CR or LF becomes one blank, so "a,b\r\nc" reads back as "a b  c". The written line
  // holds no CR, and the fields after it stay in place.
  t.arguments = "a,b\r\nc";
  std::string line = FormatToolLine(t);
  EXPECT_EQ(line.find('\r'), std::string::npos);
  ToolLine back = Parsed(line);
  EXPECT_EQ(back.name, "Letters  mine");
  EXPECT_EQ(back.arguments, "a b  c");
  EXPECT_EQ(back.directory, "C:\\WORK");
}

TEST(ToolLineParse, QuestionMarksReadAsEmptyExceptThePrompt) {
  ToolLine l = Parsed(
      "?Editor , ? , ?x , ?? , 1 , 2 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ? , "
      "?a , ? , ? , ? , ");
  EXPECT_EQ(l.name, "");
  EXPECT_EQ(l.program, "");
  EXPECT_EQ(l.directory, "");
  EXPECT_EQ(l.arguments, "??");
  EXPECT_EQ(l.notesFile, "");
  EXPECT_EQ(Parsed("a , b , c , ?x , ").arguments, "?x");
  EXPECT_EQ(Parsed("a , b , c , ? , ").arguments, "");
}

TEST(ToolLineParse, LegacyLineWithoutParentDeskReadsZeroes) {
  ToolLine l = Parsed(
      "Editor , C:\\EDIT.EXE , ? , ? , 10 , 20 , 0 , 8 , 4 , -1 , -1 , -1 , -1 , "
      "0 , ? , ? , ? , ? , ? , \r");
  EXPECT_EQ(l.name, "Editor");
  EXPECT_EQ(l.program, "C:\\EDIT.EXE");
  EXPECT_EQ(l.x, 10);
  EXPECT_EQ(l.y, 20);
  EXPECT_EQ(l.desk, 0);
  EXPECT_EQ(l.kind, 8);
  EXPECT_EQ(l.display, 4);
  EXPECT_EQ(l.left, -1);
  EXPECT_EQ(l.bottom, -1);
  EXPECT_EQ(l.parentDesk, 0);
  // A short line: the missing fields are empty or 0.
  ToolLine s = Parsed("Short , C:\\A.EXE , ? , ? , 7");
  EXPECT_EQ(s.x, 7);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.helpProgram, "");
}

TEST(ToolLineParse, EveryTerminatorEndsAToken) {
  struct Case {
    const char* line;
    std::vector<std::string> first3;
  } cases[] = {
      {"a , b , c , ", {"a", "b", "c"}},  {"a, b, c", {"a", "b", "c"}},
      {"a,b,c", {"a", "b", "c"}},         {"a,,c", {"a", "", "c"}},
      {"a\rb , c", {"a", "b", "c"}},      {"a ,b , c", {"a ", "b", "c"}},
      {" a , b  , c", {" a", "b ", "c"}},
  };
  for (const Case& c : cases) {
    ToolLine l = Parsed(c.line);
    EXPECT_EQ(l.name, c.first3[0]) << c.line;
    EXPECT_EQ(l.program, c.first3[1]) << c.line;
    EXPECT_EQ(l.directory, c.first3[2]) << c.line;
  }
}

// Leading blanks and tabs are skipped, "+" is accepted, and reading stops at the first non-digit.
// Values wrap modulo 65536: 70000 gives 4464, and -32769 gives 32767. "abc" and "" read 0.
TEST(ToolLineParse, NumbersAreDecimalModulo65536) {
  struct Case {
    const char* text;
    int x;          // signed field
    unsigned desk;  // unsigned field
  } cases[] = {{"10", 10, 10},
               {"-1", -1, 65535},
               {"65535", -1, 65535},
               {"65536", 0, 0},
               {"70000", 4464, 4464},
               {"\t 12abc", 12, 12},
               {"+3", 3, 3},
               {"abc", 0, 0},
               {"", 0, 0},
               {"-32769", 32767, 32767},
               {"99999999999999999999", -1, 65535}};
  for (const Case& c : cases) {
    std::string t = c.text;
    ToolLine l = Parsed("n , p , d , a , " + t + " , 0 , " + t + " , ");
    EXPECT_EQ(l.x, c.x) << c.text;
    EXPECT_EQ(l.desk, c.desk) << c.text;
  }
}

TEST(ToolLineParse, TextsAreCutToTheirLimits) {
  std::string longText(200, 'x');
  ToolLine l = Parsed(longText + " , " + longText +
                      " , ? , ? , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , "
                      "0 , " +
                      longText + " , ");
  // Name and image are cut to 29 characters, program to 79.
  EXPECT_EQ(l.name.size(), 29u);
  EXPECT_EQ(l.program.size(), 79u);
  EXPECT_EQ(l.image.size(), 29u);
}

TEST(ToolLineFormat, ALineAtItsLongestStillFitsTheReaderAndKeepsTheCoreFields) {
  ToolLine t;
  t.name = std::string(29, 'N');
  t.program = std::string(79, 'P');
  t.directory = std::string(79, 'D');
  t.arguments = std::string(79, 'A');
  t.x = t.y = t.left = t.right = t.top = t.bottom = -32768;
  t.desk = t.kind = t.display = t.parentDesk = 65535;
  t.image = std::string(29, 'I');
  t.notesFile = std::string(79, 'n');
  t.notesProgram = std::string(79, 'm');
  t.helpFile = std::string(79, 'h');
  t.helpProgram = std::string(79, 'g');
  std::string line = FormatToolLine(t);
  // Even with every text at its limit, the line plus its carriage return fits kToolLineLimit. To
  // get there, helpProgram and notesProgram are emptied and arguments are shortened to a prefix,
  // while name, program, directory, image and every number survive.
  EXPECT_LE(line.size() + 1, kToolLineLimit);  // with its carriage return

  ToolLine back = Parsed(line + "\r");
  EXPECT_EQ(back.name, t.name);
  EXPECT_EQ(back.program, t.program);
  EXPECT_EQ(back.directory, t.directory);
  EXPECT_EQ(back.image, t.image);
  EXPECT_EQ(back.parentDesk, 65535);
  EXPECT_EQ(back.bottom, -32768);
  EXPECT_EQ(back.helpProgram, "");  // left out first
  EXPECT_EQ(back.notesProgram, "");
  EXPECT_EQ(back.arguments, t.arguments.substr(0, back.arguments.size()));
  EXPECT_GT(back.arguments.size(), 40u);

  // Short help and notes texts are kept while they fit.
  t.image = "EDIT";
  t.notesFile = t.notesProgram = t.helpProgram = "";
  t.helpFile = "C:\\H.HLP";
  t.x = t.y = t.left = t.right = t.top = t.bottom = 0;
  back = Parsed(FormatToolLine(t));
  // With the long picture and notes texts gone, the short help file and the full arguments fit
  // again.
  EXPECT_EQ(back.helpFile, "C:\\H.HLP");
  EXPECT_EQ(back.arguments, t.arguments);
}

// Reads lines with ReadLine until it returns false, with the limit defaulting to kToolLineLimit.
std::vector<std::string> AllLines(const std::string& text, std::size_t limit = kToolLineLimit) {
  StringByteSource src(text);
  std::vector<std::string> lines;
  std::string line;
  while (ReadLine(line, limit, src)) lines.push_back(line);
  return lines;
}

TEST(ToolFileLines, LineEndsAndLongLines) {
  using V = std::vector<std::string>;
  // A line feed ends a line and is dropped, while a carriage return before it stays in the line.
  EXPECT_EQ(AllLines("a\r\nb\nc\r\n"), (V{"a\r", "b", "c\r"}));
  EXPECT_EQ(AllLines(""), V{});
  // A last line without its line feed still counts.
  EXPECT_EQ(AllLines("a\r\nlast"), (V{"a\r", "last"}));
  // A line beyond the limit keeps its start; its tail is no line of its own.
  EXPECT_EQ(AllLines("abcdefgh\nxy\n", 5), (V{"abcde", "xy"}));
  EXPECT_EQ(AllLines(std::string(1000, 'q') + "\nnext\n"),
            (V{std::string(kToolLineLimit, 'q'), "next"}));
}

TEST(ToolVersion, DecidesFromReleaseVersionAndCount) {
  struct Case {
    unsigned release, version;
    int count;
    VersionCase what;
    unsigned stored;
  } cases[] = {
      {1, 40, 0, VersionCase::Same, 140},  {0, 0, 0, VersionCase::Fresh, 0},
      {1, 20, 0, VersionCase::Older, 120}, {0, 0, 12, VersionCase::Older, 40},
      {2, 0, 0, VersionCase::Newer, 200},  {1, 41, 0, VersionCase::Newer, 141},
      {0, 140, 0, VersionCase::Same, 140}, {0, 5, 3, VersionCase::Older, 5},
  };
  for (const Case& c : cases) {
    VersionCheck v = DecideVersion(c.release, c.version, c.count);
    // stored is release * 100 + version when release is not 0 (1/40 gives 140, 2/0 gives 200), and
    // a release of 0 keeps version as it is. 140 is Same, lower values are Older and higher ones
    // are Newer. 0/0 is Fresh with no count, but Older with a count of 12.
    EXPECT_EQ(v.what, c.what) << c.release << "/" << c.version;
    EXPECT_EQ(v.stored, c.stored) << c.release << "/" << c.version;
  }
}

}  // namespace
