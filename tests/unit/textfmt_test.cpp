/*
 * Checks the printf-style FormatText and the small string routines beside it against expected
 * texts. Integers without "l" wrap to 16 bits: 40000 with %d gives -25536, and 70000 with %u gives
 * 70000 - 65536 = 4464. With "l" they keep 32 bits. A precision of 0 on %s means no limit. An
 * unknown letter prints without its percent sign, and missing arguments read as zero or "(null)".
 */
#include "common/textfmt.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FormatText, ConversionsWidthsAndPadding) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {FormatText("%02.2d", 5), "05"},
      {FormatText("%2.2d", 5), " 5"},
      {FormatText("%-12s|", "NAME.EXT"), "NAME.EXT    |"},
      {FormatText("%8s", "ABC"), "     ABC"},
      {FormatText("%8ld", 123456L), "  123456"},
      {FormatText("%ld", -70000L), "-70000"},
      {FormatText("%d", -5), "-5"},
      {FormatText("%d", 40000), "-25536"},  // 16 bits without "l"
      {FormatText("%u", 40000), "40000"},
      {FormatText("%u", 70000), "4464"},
      {FormatText("%lu", 4000000000UL), "4000000000"},
      {FormatText("%-05d|", 42), "42000|"},  // "0" pads on the right too
      {FormatText("%*d", 6, 42), "    42"},
      {FormatText("%.*s", 2, "ABCDEF"), "AB"},
      {FormatText("%.3s", "ABCDEF"), "ABC"},
      {FormatText("%.0s", "ABCDEF"), "ABCDEF"},
      {FormatText("%.9s", "ABC"), "ABC"},
      {FormatText("%2s", "ABCDEF"), "ABCDEF"},  // never cut by the width
      {FormatText("%s", nullptr), "(null)"},
      {FormatText("%Fs.%Fs", "NAME", "EXT"), "NAME.EXT"},
      {FormatText("%Ns", "near"), "near"},
      {FormatText("%+ #d", 7), "7"},
      {FormatText("100%%"), "100%"},
      {FormatText("%q"), "q"},
      {FormatText("a%qb"), "aqb"},
      {FormatText("%2.2d:%02.2d %cm", 9, 5, 'p'), " 9:05 pm"},
      {FormatText("%s\\%s", "C:\\MAVLEN", "IMAGES"), "C:\\MAVLEN\\IMAGES"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatText, UnknownLetterLosesItsPercentSign) {
  EXPECT_EQ(FormatText("%qrest"), "qrest");
  // The flags and width go with the percent sign, so "%-5q" prints a bare "q" with no padding.
  EXPECT_EQ(FormatText("%-5q"), "q");
  // A lone percent sign at the end prints nothing.
  EXPECT_EQ(FormatText("x%"), "x");
}

TEST(FormatText, CommandTailForm) {
  // %c with 5 writes the raw byte 5 before the text: 1 + 5 + 1 = 7 bytes in all.
  std::string tail = FormatText("%c%s\r", 5, "HELLO");
  ASSERT_EQ(tail.size(), 7u);
  EXPECT_EQ(tail[0], '\x05');
  EXPECT_EQ(tail.substr(1), "HELLO\r");
}

TEST(FormatText, MissingArgumentsReadAsZeroAndNull) {
  // %c with no argument writes a NUL byte into the result, so the expected text is built with
  // std::string(1, '\0').
  EXPECT_EQ(FormatText("%d %s %c|"), "0 (null) " + std::string(1, '\0') + "|");
  EXPECT_EQ(FormatText("%s", 5), "(null)");  // a number where a string is due
}

TEST(FormatInto, NeverWritesPastTheDestination) {
  char small[8];
  std::memset(small, 'x', sizeof small);
  // The 8-byte buffer holds seven characters and a terminator, so "HIJ-42" is dropped.
  FormatInto(small, sizeof small, "%s-%d", "ABCDEFGHIJ", 42);
  EXPECT_STREQ(small, "ABCDEFG");
}

TEST(StringRoutines, LimitsAndWords) {
  EXPECT_EQ(CopyLimited("ABCDEF", 3), "ABC");
  EXPECT_EQ(CopyLimited("AB", 3), "AB");

  std::string d = "ABC";
  // A limit of 6 leaves five characters: "ABC" + "DE".
  AppendLimited(d, "DEFGH", 6);
  EXPECT_EQ(d, "ABCDE");

  std::string path = "C:\\DOS";
  AppendIfNotLast(path, "\\");
  // The second call adds nothing because the path already ends in a backslash.
  AppendIfNotLast(path, "\\");
  EXPECT_EQ(path, "C:\\DOS\\");

  std::string w;
  EXPECT_TRUE(FirstWord(" \t\nNOTEPAD.EXE readme.txt", w));
  EXPECT_EQ(w, "NOTEPAD.EXE");
  // On text that is all blanks, FirstWord returns false and empties the word.
  EXPECT_FALSE(FirstWord(" \t\n", w));
  EXPECT_EQ(w, "");

  std::string line = "1,2,,3";
  CommasToBlanks(line);
  EXPECT_EQ(line, "1 2  3");
}

TEST(StringRoutines, NumberToText) {
  EXPECT_EQ(NumberToText(255, 16), "ff");
  EXPECT_EQ(NumberToText(-255, -16), "-ff");
  // With base 10, -1 prints as unsigned 32-bit. A negative base makes the value signed, as in the
  // next two lines.
  EXPECT_EQ(NumberToText(-1, 10), "4294967295");
  EXPECT_EQ(NumberToText(-2147483647 - 1, -10), "-2147483648");
  EXPECT_EQ(NumberToText(0, -10), "0");
}

TEST(TokenScanner, SkipsLeadingSeparatorsAndEndsWithOneEmptyToken) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a,b", {"a", "b"}},
      {",,a,,b", {"a", "b"}},
      {"a,b,", {"a", "b", ""}},
      {"a,,,", {"a", ""}},
      {"", {}},
      {",", {""}},
  };
  for (const Case& c : cases) {
    TokenScanner scan(c.text, ',');
    std::vector<std::string> got;
    std::string t;
    while (scan.Next(t)) got.push_back(t);
    EXPECT_EQ(got, c.tokens) << c.text;
    // Once exhausted, Next leaves the token empty and keeps returning false.
    EXPECT_EQ(t, "");
    EXPECT_FALSE(scan.Next(t)) << "stays exhausted";
  }
}

}  // namespace
