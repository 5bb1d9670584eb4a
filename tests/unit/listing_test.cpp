// The listing engine's model: file patterns, listed names, the four
// sort orders with their ties, and the line formats.
#include "shell/dirwin/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string ByteKey(std::string_view s) { return std::string(s); }

std::uint16_t Date(int year, int month, int day) {
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
std::uint16_t Time(int hour, int minute, int second = 0) {
  return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

DirEntry Entry(const char* name, const char* ext, std::uint64_t size = 0, std::uint16_t date = 0,
               std::uint16_t time = 0, std::uint8_t attributes = 0) {
  DirEntry e;
  e.name = name;
  e.extension = ext;
  e.size = size;
  e.date = date;
  e.time = time;
  e.attributes = attributes;
  SetSortKeys(e, ByteKey);
  return e;
}

std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
  std::vector<std::string> out;
  for (const DirEntry& e : entries)
    out.push_back(e.extension.empty() ? e.name : e.name + "." + e.extension);
  return out;
}

TEST(FileSpec, BlanksAndCommasSeparatePatterns) {
  using V = std::vector<std::string>;
  struct Case {
    const char* spec;
    V want;
  } cases[] = {
      {"*.*", {"*.*"}},
      {"*.TXT,*.BAK", {"*.TXT", "*.BAK"}},
      {"*.TXT *.BAK", {"*.TXT", "*.BAK"}},
      {"  *.exe ,, *.com,*.bat   *.pif ", {"*.exe", "*.com", "*.bat", "*.pif"}},
      {"*.* *.*", {"*.*", "*.*"}},  // kept twice: the files are listed twice
      {"", {}},
      {" , ,", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitFileSpec(c.spec), c.want) << c.spec;
}

TEST(ListedName, EightThreeNamesSplitAtTheDotLongOnesStayWhole) {
  struct Case {
    const char *listed, *name, *ext;
  } cases[] = {
      {"README.TXT", "README", "TXT"},
      {"MAKEFILE", "MAKEFILE", ""},
      {"VERY~TQF.HTM", "VERY~TQF", "HTM"},
      // No short name to be had: the whole name, or the file could not be found.
      {"VERYLONGNAME.HTML", "VERYLONGNAME", "HTML"},
      {"A.B.C", "A", "B.C"},  // splits as 8.3 and still names the file
      {".PROFILE", ".PROFILE", ""},
  };
  for (const Case& c : cases) {
    std::string name, ext;
    SplitListedName(c.listed, &name, &ext);
    EXPECT_EQ(name, c.name) << c.listed;
    EXPECT_EQ(ext, c.ext) << c.listed;
  }
}

TEST(EntryLine, LongAndShortColumns) {
  struct Case {
    DirEntry entry;
    unsigned view;
    const char* want;
  } cases[] = {
      {Entry("README", "TXT", 1234, Date(1990, 5, 7), Time(0, 30), kAttrArchive), kViewLong,
       "README.TXT       1234  5/07/90 12:30 am  _A__"},
      {Entry("NOON", "", 0, Date(1991, 12, 31), Time(12, 0)), kViewLong,
       "NOON                0 12/31/91 12:00 pm  ____"},
      {Entry("LUNCH", "C", 99999999, Date(1980, 1, 1), Time(13, 5, 58),
             kAttrReadOnly | kAttrArchive | kAttrSystem | kAttrHidden),
       kViewLong, "LUNCH.C      99999999  1/01/80  1:05 pm  RASH"},
      // From 2000 on the year keeps two digits and the line its 45 characters.
      {Entry("NEW", "DOC", 5, Date(2026, 12, 12), Time(23, 59)), kViewLong,
       "NEW.DOC             5 12/12/26 11:59 pm  ____"},
      {Entry("HIDDEN", "SYS", 7, Date(2000, 2, 29), Time(11, 59), kAttrHidden | kAttrSystem),
       kViewLong, "HIDDEN.SYS          7  2/29/00 11:59 am  __SH"},
      {Entry("README", "TXT"), kViewShort, "README.TXT  "},
      {Entry("A", ""), kViewShort, "A           "},
      {Entry("SIZE", "", 42), kColName | kColSize, "SIZE               42"},
      {Entry("ATTR", "", 0, 0, 0, kAttrReadOnly), kColAttributes, "  R___"},
      // A file beyond 32 bits shows its real size, not a negative one.
      {Entry("BIG", "ISO", 5000000000ull, Date(2020, 1, 2), Time(9, 7)), kViewLong,
       "BIG.ISO      5000000000  1/02/20  9:07 am  ____"},
  };
  for (const Case& c : cases) {
    std::string line = FormatEntryLine(c.entry, c.view);
    EXPECT_EQ(line, c.want);
  }
  EXPECT_EQ(FormatEntryLine(cases[0].entry, kViewLong).size(), 45u);
}

std::vector<DirEntry> Sample() {
  return {
      Entry("ZETA", "TXT", 100, Date(1990, 5, 7), Time(10, 0)),
      Entry("ALPHA", "", 300, Date(1990, 5, 7), Time(10, 0)),
      Entry("MID", "BAT", 300, Date(1991, 1, 1), Time(8, 0)),
      Entry("ALPHA", "TXT", 50, Date(1990, 5, 7), Time(12, 0)),
      Entry("BETA", "BAT", 100, Date(1990, 5, 8), Time(0, 0)),
      Entry("ALPHA", "BAT", 3000000000ull, Date(1989, 1, 1), Time(0, 0)),
  };
}

TEST(SortEntries, FourOrdersWithTheirTies) {
  using V = std::vector<std::string>;
  struct Case {
    int key;
    V want;
  } cases[] = {
      {kSortName, {"ALPHA", "ALPHA.BAT", "ALPHA.TXT", "BETA.BAT", "MID.BAT", "ZETA.TXT"}},
      // Files without an extension come first.
      {kSortKind, {"ALPHA", "ALPHA.BAT", "BETA.BAT", "MID.BAT", "ALPHA.TXT", "ZETA.TXT"}},
      // Largest first (3 GB is no negative size); equal sizes by name.
      {kSortSize, {"ALPHA.BAT", "ALPHA", "MID.BAT", "BETA.BAT", "ZETA.TXT", "ALPHA.TXT"}},
      // Newest first; the same date by later time; equal date and time by name.
      {kSortDate, {"MID.BAT", "BETA.BAT", "ALPHA.TXT", "ALPHA", "ZETA.TXT", "ALPHA.BAT"}},
      // Any other key sorts by name.
      {0, {"ALPHA", "ALPHA.BAT", "ALPHA.TXT", "BETA.BAT", "MID.BAT", "ZETA.TXT"}},
      {3, {"ALPHA", "ALPHA.BAT", "ALPHA.TXT", "BETA.BAT", "MID.BAT", "ZETA.TXT"}},
  };
  // Keys that agree in their first bytes must still sort by the rest.
  auto padded = [](std::string_view k) { return "########" + std::string(k); };
  for (const Case& c : cases) {
    std::vector<DirEntry> entries = Sample();
    SortEntries(entries, c.key);
    EXPECT_EQ(Names(entries), c.want) << "sort key " << c.key;
    std::vector<DirEntry> longKeys = Sample();
    for (DirEntry& e : longKeys) SetSortKeys(e, padded);
    std::reverse(longKeys.begin(), longKeys.end());
    SortEntries(longKeys, c.key);
    EXPECT_EQ(Names(longKeys), c.want) << "long keys, sort key " << c.key;
  }
}

TEST(SortEntries, DatesCompareAsUnsignedWordsAndDuplicatesStay) {
  // Dates from 2044 on have the top bit of the word set.
  std::vector<DirEntry> entries = {Entry("OLD", "", 0, Date(2043, 1, 1)),
                                   Entry("NEW", "", 0, Date(2050, 1, 1)),
                                   Entry("OLD", "", 0, Date(2043, 1, 1))};
  SortEntries(entries, kSortDate);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"NEW", "OLD", "OLD"}));
}

TEST(SortEntries, TextsCompareByTheirKeysNotTheirBytes) {
  // A key maker that folds case, as the platform's order does.
  auto folded = [](std::string_view s) {
    std::string k(s);
    for (char& ch : k)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return k;
  };
  std::vector<DirEntry> entries;
  for (const char* n : {"b", "C", "a"}) {
    DirEntry e;
    e.name = n;
    SetSortKeys(e, folded);
    entries.push_back(e);
  }
  SortEntries(entries, kSortName);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"a", "b", "C"}));
}

}  // namespace

TEST(NameColumn, TheLongestShownNameInCharactersWithinItsLimits) {
  DirEntry shortName, accented, wide, huge;
  shortName.name = "A";
  accented.longName = "R\xC3\xA9sum\xC3\xA9 de l'ann\xC3\xA9\x65.txt";  // 21 characters, 24 bytes
  wide.longName = "\xE6\x97\xA5\xE6\x9C\xAC.txt";                       // 6 characters
  huge.name = std::string(60, 'n');
  EXPECT_EQ(NameColumnChars({}), 12);
  EXPECT_EQ(NameColumnChars({shortName, wide}), 12);
  EXPECT_EQ(NameColumnChars({shortName, accented, wide}), 21);
  EXPECT_EQ(NameColumnChars({accented, huge}), kMaxNameColumn);
  EXPECT_EQ(ShownName(accented), accented.longName);
  shortName.extension = "TXT";
  EXPECT_EQ(ShownName(shortName), "A.TXT");
}
