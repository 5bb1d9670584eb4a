/*
 * Checks the shell's small settings helpers against fixed cases: font values brought back into
 * range, integers read from profile text, the command-line options and the boot shell line, and
 * the joining of a working subdirectory under the shell directory.
 */
#include <gtest/gtest.h>

#include "common/inikeys.h"
#include "shell/core/cmdline.h"
#include "shell/core/inivalue.h"
#include "shell/core/labelfont.h"

namespace {

// Each case gives raw size, face and colour and the spec expected back; every field is repaired on
// its own, so one bad field leaves the other two alone.
TEST(FontRepairs, OutOfRangeValuesFallBack) {
  struct Case {
    int size, face, color;
    FontSpec want;
  } cases[] = {
      {10, 352, 358, {10, 352, 358}}, {0, 352, 358, {12, 352, 358}}, {99, 352, 358, {12, 352, 358}},
      {72, 353, 361, {72, 353, 361}}, {1, 351, 400, {1, 352, 359}},  {73, 354, 354, {12, 352, 359}},
      {-3, 353, 355, {12, 353, 355}},
  };
  // From the cases: sizes 1 and 72 are kept while 0, 73, 99 and -3 become 12; face 351 and 354
  // become 352; colours 354 and 400 become 359.
  for (const Case& c : cases) {
    FontSpec s = RepairFontSpec(c.size, c.face, c.color);
    EXPECT_EQ(s.size, c.want.size);
    EXPECT_EQ(s.face, c.want.face);
    EXPECT_EQ(s.color, c.want.color);
  }
  EXPECT_STREQ(FaceName(353), "Tms Rmn");
  EXPECT_STREQ(FaceName(352), "Helv");
  Rgb yellow = ColorOf(358);
  // Packs the three channels as red + green*256 + blue*65536, so 255 + 255*256 means full red,
  // full green and no blue.
  EXPECT_EQ(yellow.red + yellow.green * 256 + yellow.blue * 65536, 255 + 255 * 256);
}

// Leading blanks and a sign are accepted, reading stops at the first non-digit, text with no
// digits gives 0, and too large a number is held at 2147483647.
TEST(IniValue, NumbersReadAsTheProfileFunctionsDo) {
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"12", 12},
               {" -5", -5},
               {"+7", 7},
               {"3abc", 3},
               {"abc", 0},
               {"", 0},
               {"99999999999", 2147483647},
               {"-0", 0}};
  for (const Case& c : cases) EXPECT_EQ(ParseIniInt(c.text), c.want) << c.text;
}

TEST(ShellCommandLine, OptionsAndTheBootShellLine) {
  // The quoted value keeps its space and loses its quotes; the word "extra" does not disturb the
  // options before it.
  ShellOptions o = ParseShellCommandLine("/noshell /ini=\"C:\\My Dir\\m.ini\" extra");
  EXPECT_EQ(o.mode, ShellOptions::Mode::NoShell);
  EXPECT_EQ(o.iniFile, "C:\\My Dir\\m.ini");
  // Options match without regard to case and may start with '-' as well as '/'; an empty line
  // leaves the mode at Auto.
  EXPECT_EQ(ParseShellCommandLine("-SHELL").mode, ShellOptions::Mode::Shell);
  EXPECT_EQ(ParseShellCommandLine("").mode, ShellOptions::Mode::Auto);

  // Only the file name counts: directory, letter case, extension, quotes and trailing arguments
  // are set aside, and an empty boot line never matches.
  EXPECT_TRUE(BootShellNamesUs("C:\\MAVLEN\\MAVLEN.EXE", "Z:\\build\\mavlen.exe"));
  EXPECT_TRUE(BootShellNamesUs("mavlen", "C:\\MAVLEN\\MAVLEN.EXE"));
  EXPECT_TRUE(BootShellNamesUs("\"C:\\Program Files\\mavlen.exe\" /x", "mavlen.exe"));
  EXPECT_FALSE(BootShellNamesUs("progman.exe", "C:\\MAVLEN\\MAVLEN.EXE"));
  EXPECT_FALSE(BootShellNamesUs("explorer.exe", "mavlen.exe"));
  EXPECT_FALSE(BootShellNamesUs("", "mavlen.exe"));
}

TEST(IniKeys, WorkingDirectoriesJoinUnderTheShellDirectory) {
  EXPECT_EQ(JoinShellSubdir(ini::kDefaultMavlenDir, ini::kTrashSub), "C:\\MAVLEN\\!TRASH");
}

}  // namespace
