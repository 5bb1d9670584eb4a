/*
 * Tests the trash index model, which keeps one tab-separated line of name, origin path and
 * deletion time for each trashed item. ParseTrashIndex reads each line on its own: a bad line is
 * counted in the damaged out-parameter and dropped, and the other lines are kept. Names match
 * without regard to case, and a later entry for a name replaces the earlier one. EncodeTrashIndex
 * writes only entries that would parse back, so encoding and then parsing gives the same list.
 * ListTrash merges the index with what the trash directory holds.
 */
#include "shell/tools/trashindex.h"

#include <gtest/gtest.h>

namespace {

// A well-formed time for the tests where the time itself does not matter.
const char* kWhen = "2026-03-01 09:15:00";

TEST(TrashIndexModel, EachLineIsReadOrSkippedAlone) {
  // The two paths differ by ten characters, and they sit on either side of the length limit the
  // parser enforces.
  std::string longPath = "C:\\" + std::string(240, 'd') + "\\FILE.TXT";  // 253 characters
  std::string tooLong = "C:\\" + std::string(250, 'd') + "\\FILE.TXT";   // 263
  struct Case {
    const char* what;
    std::string line;
    bool good;
  };
  const Case cases[] = {
      {"plain", "LETTER.TXT\tC:\\DOCS\\LETTER.TXT\t2026-03-01 09:15:00", true},
      {"blanks in name and path", "my notes.txt\tC:\\My Docs\\my notes.txt\t2026-03-01 09:15:00",
       true},
      {"network path", "A.TXT\t\\\\server\\share\\A.TXT\t2024-02-29 23:59:59", true},
      {"long path", "FILE.TXT\t" + longPath + "\t2026-03-01 09:15:00", true},
      {"path past the platform's limit", "FILE.TXT\t" + tooLong + "\t2026-03-01 09:15:00", false},
      {"two fields", "LETTER.TXT\tC:\\DOCS\\LETTER.TXT", false},
      {"four fields", "A\tC:\\A\t2026-03-01 09:15:00\tx", false},
      {"empty name", "\tC:\\DOCS\\A\t2026-03-01 09:15:00", false},
      {"name with a path", "..\\A\tC:\\DOCS\\A\t2026-03-01 09:15:00", false},
      {"dot dot", "..\tC:\\DOCS\\A\t2026-03-01 09:15:00", false},
      {"relative origin", "A\tDOCS\\A\t2026-03-01 09:15:00", false},
      {"a root as origin", "A\tC:\\\t2026-03-01 09:15:00", false},
      {"wildcard in origin", "A\tC:\\DOCS\\*.TXT\t2026-03-01 09:15:00", false},
      {"the index itself", "trash.idx\tC:\\DOCS\\TRASH.IDX\t2026-03-01 09:15:00", false},
      {"no leap day", "A\tC:\\A\t2025-02-29 10:00:00", false},
      {"hour 24", "A\tC:\\A\t2025-02-28 24:00:00", false},
      {"time cut short", "A\tC:\\A\t2025-02-28 10:00", false},
      {"letters in the time", "A\tC:\\A\t2025-0x-28 10:00:00", false},
      {"before the platform's dates", "A\tC:\\A\t1979-12-31 10:00:00", false},
      {"control byte in name", std::string("A\x01\tC:\\A\t2025-02-28 10:00:00"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int damaged = -1;
    // Each case gets a CRLF ending. Because damaged starts at -1, the test also checks that the
    // parser writes 0 for a good line.
    auto entries = ParseTrashIndex(c.line + "\r\n", &damaged);
    EXPECT_EQ(entries.size(), c.good ? 1u : 0u);
    EXPECT_EQ(damaged, c.good ? 0 : 1);
  }
}

TEST(TrashIndexModel, ADamagedLineLosesOnlyThatLine) {
  // A line cut short by a crash, with a stray zero byte in it.
  std::string cut = "B.TXT\tC:\\TWO\\B.TX";
  // Appended with += so the zero byte stays in the std::string; a string literal would end at it.
  cut += '\0';
  cut += "\x9c\r\n";
  // Holds a remark line starting with ';', an empty line, a bare LF ending and a last line with no
  // ending, none of which may be counted as damage.
  std::string text = "; remark\r\n"
                     "A.TXT\tC:\\ONE\\A.TXT\t2026-03-01 09:15:00\r\n" +
                     cut +
                     "\r\n"
                     "C.TXT\tD:\\THREE\\C.TXT\t2026-03-02 10:00:00\n"  // a bare LF too
                     "D.TXT\tC:\\FOUR\\D.TXT\t2026-03-02 10:00:01";    // no line end at all
  int damaged = 0;
  auto entries = ParseTrashIndex(text, &damaged);
  // Only the cut line counts; the remark and the empty line are skipped without being counted.
  EXPECT_EQ(damaged, 1);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].origin, "C:\\ONE\\A.TXT");
  EXPECT_EQ(entries[1].origin, "D:\\THREE\\C.TXT");
  EXPECT_EQ(entries[2].deleted, "2026-03-02 10:00:01");
}

TEST(TrashIndexModel, ALaterLineForTheSameNameReplacesTheEarlier) {
  std::string text =
      "MEMO.TXT\tC:\\ONE\\MEMO.TXT\t2026-03-01 09:15:00\r\n"
      "OTHER\tC:\\OTHER\t2026-03-01 09:16:00\r\n"
      "memo.txt\tC:\\TWO\\memo.txt\t2026-03-01 09:17:00\r\n";
  // MEMO.TXT and memo.txt are the same name, so the later line replaces the earlier one and the
  // replacement moves behind OTHER.
  auto entries = ParseTrashIndex(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "OTHER");
  EXPECT_EQ(entries[1].origin, "C:\\TWO\\memo.txt");

  // "Other" matches "OTHER" in the same way. The count stays at 2, and the new entry takes the
  // last place.
  RecordTrashed(entries, "Other", "C:\\THREE\\Other", kWhen);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].origin, "C:\\THREE\\Other");
}

TEST(TrashIndexModel, WhatIsWrittenReadsBackTheSame) {
  std::vector<TrashEntry> entries;
  RecordTrashed(entries, "A.TXT", "C:\\ONE\\A.TXT", kWhen);
  RecordTrashed(entries, "long name with blanks.html", "E:\\a b\\long name with blanks.html",
                "2026-12-31 23:59:59");
  RecordTrashed(entries, "SUBDIR", "C:\\ONE\\SUBDIR", kWhen);
  // An entry that could not be read back is left out rather than written.
  RecordTrashed(entries, "BAD", "relative\\BAD", kWhen);
  // BAD has a relative origin, so it is left out of the text. Because it was recorded last,
  // pop_back removes it from the expected list.
  std::string text = EncodeTrashIndex(entries);
  EXPECT_EQ(text.find("BAD"), std::string::npos);
  int damaged = -1;
  auto back = ParseTrashIndex(text, &damaged);
  EXPECT_EQ(damaged, 0);
  entries.pop_back();
  EXPECT_EQ(back, entries);
  // The first entry is preceded by a line ending rather than starting the text, and each entry
  // ends with CRLF.
  EXPECT_NE(text.find("\nA.TXT\tC:\\ONE\\A.TXT\t2026-03-01 09:15:00\r\n"), std::string::npos)
      << text;
}

TEST(TrashIndexModel, TheListingHoldsWhatTheTrashHoldsKnownFirst) {
  std::vector<TrashEntry> entries;
  RecordTrashed(entries, "GONE.TXT", "C:\\ONE\\GONE.TXT", kWhen);
  RecordTrashed(entries, "B.TXT", "C:\\ONE\\B.TXT", kWhen);
  RecordTrashed(entries, "TREE", "C:\\ONE\\TREE", kWhen);
  std::vector<TrashItem> present = {
      {"stray.txt", false}, {"b.txt", false}, {"TRASH.IDX", false},
      {"TRASH.$$$", false}, {"TREE", true},   {"OLD", true}};
  // Known entries come first, in index order and spelled as the directory spells them. Unknown
  // items follow in directory order. GONE.TXT is absent and is dropped, and the index's own two
  // files are not listed.
  auto listed = ListTrash(entries, present);
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].name, "b.txt");  // as the directory spells it
  EXPECT_EQ(listed[0].origin, "C:\\ONE\\B.TXT");
  EXPECT_EQ(listed[1].name, "TREE");
  EXPECT_TRUE(listed[1].directory);
  EXPECT_EQ(listed[2].name, "stray.txt");
  EXPECT_EQ(listed[2].origin, "");
  EXPECT_EQ(listed[2].deleted, "");
  EXPECT_EQ(listed[3].name, "OLD");
  EXPECT_TRUE(listed[3].directory);
}

TEST(TrashIndexModel, TimesAreFixedWidth) {
  EXPECT_EQ(FormatTrashTime(2026, 1, 2, 3, 4, 5), "2026-01-02 03:04:05");
  EXPECT_TRUE(IsTrashTime(FormatTrashTime(2000, 2, 29, 0, 0, 0)));
  // The 28th is a real day, yet 1900 is refused for its year, as 1979 is in the cases above.
  EXPECT_FALSE(IsTrashTime(FormatTrashTime(1900, 2, 28, 0, 0, 0)));
}

}  // namespace
