// Directory listings read from real files: the names MS-DOS would show,
// hidden and system files, several patterns, the four orders and the
// columns of a line.
#include "shell/dirwin/readdir.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/winrig.h"

namespace {

// Each test gets a fresh "list" directory under temp_ and makes it current, so relative patterns
// given to Read and relative names opened later both resolve inside it.
class ReadDirTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dir_ = temp_ / "list";
    ASSERT_TRUE(CreateDirectoryA(dir_.c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.c_str()));
  }

  // A file of `size` bytes written at the given local date and time.
  std::string Make(const std::string& name, size_t size, WORD year = 1995, WORD month = 3,
                   WORD day = 4, WORD hour = 10, WORD minute = 0, DWORD attributes = 0) {
    // The time is given as local time and turned into UTC before SetFileTime, because file times
    // are stored in UTC; the listing is expected to show the local values passed here.
    std::string path = dir_ + "\\" + name;
    // The body is `size` copies of 'x', so the listed size equals `size` exactly, and a size of 0
    // gives an empty file.
    WriteFileText(path, std::string(size, 'x'));
    // Zero-initialised, so the seconds and milliseconds of the written time are 0.
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE h =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
    // Only the last-write time, the third time argument, is set; creation and access times are
    // left as they were.
    SetFileTime(h, nullptr, nullptr, &utc);
    CloseHandle(h);
    // An attributes value of 0 leaves the file with the attributes it was created with.
    if (attributes) SetFileAttributesA(path.c_str(), attributes);
    return path;
  }

  // Every spec is expected to return 1, including specs that match no file; the order defaults to
  // name order.
  std::vector<DirEntry> Read(const std::string& spec, int sortKey = kSortName) {
    std::vector<DirEntry> entries;
    EXPECT_EQ(ReadDirectory(spec, sortKey, entries), 1) << spec;
    return entries;
  }

  // Puts name and extension back together with a dot, as the shell shows them; an entry with no
  // extension shows its bare name.
  static std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> out;
    for (const DirEntry& e : entries)
      out.push_back(e.extension.empty() ? e.name : e.name + "." + e.extension);
    return out;
  }

  static std::vector<std::string> Lines(const std::vector<DirEntry>& entries, unsigned view) {
    std::vector<std::string> out;
    for (const DirEntry& e : entries) out.push_back(FormatEntryLine(e, view));
    return out;
  }

  std::string dir_;
};

// The expected list includes the hidden and system files and neither of the two directories, even
// the one named like a file with an extension.
TEST_F(ReadDirTest, NamesAsMsDosShowsThemWithHiddenAndSystemFilesButNoDirectories) {
  Make("readme.txt", 10);
  std::string longPath = Make("verylongname.html", 20);
  Make("NOEXT", 30);
  Make("secret.dat", 40, 1995, 3, 4, 10, 0, FILE_ATTRIBUTE_HIDDEN);
  Make("io.sys", 50, 1995, 3, 4, 10, 0, FILE_ATTRIBUTE_SYSTEM);
  Make("ro.txt", 60, 1995, 3, 4, 10, 0, FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CreateDirectoryA((dir_ + "\\SUBDIR").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((dir_ + "\\sub.dir").c_str(), nullptr));

  // The long name shows as the platform's own short name of the file.
  char shortPath[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(longPath.c_str(), shortPath, sizeof shortPath), 0u);
  // Keeps only the part after the last backslash, then upper-cases it in place so it compares with
  // the listing's upper-case names.
  std::string shortName = std::string(shortPath).substr(std::string(shortPath).rfind('\\') + 1);
  CharUpperA(&shortName[0]);
  // An 8.3 name is at most 12 characters: 8, a dot and 3.
  EXPECT_LE(shortName.size(), 12u);
  EXPECT_NE(shortName, "VERYLONGNAME.HTML");

  std::vector<DirEntry> entries = Read("*.*");
  std::vector<std::string> names = Names(entries);
  std::vector<std::string> want = {"IO.SYS", "NOEXT",      "README.TXT",
                                   "RO.TXT", "SECRET.DAT", shortName};
  // Both sides are sorted, so this check ignores the listing's order.
  std::sort(names.begin(), names.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(names, want);

  for (const DirEntry& e : entries) {
    std::string shown = e.extension.empty() ? e.name : e.name + "." + e.extension;
    // In the long view the four attribute flags start at column 41. In "ALPHA             300
    // 5/07/90 12:00 pm  _A__" the size ends at column 20, the date fills 22-29, the time 31-35,
    // am/pm 37-38 and the flags 41-44, in the order read-only, archive, system, hidden.
    std::string attrs = FormatEntryLine(e, kViewLong).substr(41);
    if (shown == "SECRET.DAT")
      EXPECT_EQ(attrs, "_A_H");
    else if (shown == "IO.SYS")
      EXPECT_EQ(attrs, "_AS_");
    else if (shown == "RO.TXT")
      EXPECT_EQ(attrs, "RA__");
    else
      EXPECT_EQ(attrs, "_A__") << shown;
    // Every name shown is one the file commands can open.
    HANDLE h = CreateFileA(shown.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << shown;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
}

// Commas and spaces both separate patterns, and the empty pieces left by leading, doubled or
// trailing separators are skipped. Each pattern's matches are added to one list, which is then
// sorted as a whole, so a file that two patterns match appears twice, side by side.
TEST_F(ReadDirTest, SeveralPatternsListInTurnAndTwiceWhenBothMatch) {
  Make("a.txt", 1);
  Make("b.txt", 2);
  Make("c.dat", 3);
  Make("d.bak", 4);
  EXPECT_EQ(Lines(Read("*.TXT,*.DAT"), kViewLong), Lines(Read("*.TXT *.DAT"), kViewLong));
  EXPECT_EQ(Names(Read(" ,*.TXT,, *.DAT ")), (std::vector<std::string>{"A.TXT", "B.TXT", "C.DAT"}));
  EXPECT_EQ(Names(Read("*.* *.TXT")),
            (std::vector<std::string>{"A.TXT", "A.TXT", "B.TXT", "B.TXT", "C.DAT", "D.BAK"}));
  // A pattern that matches nothing adds nothing and is no error.
  EXPECT_EQ(Names(Read("*.XYZ *.BAK")), (std::vector<std::string>{"D.BAK"}));
  // None of these patterns matches a file, so the result is empty and still counts as success.
  EXPECT_TRUE(Read("*.exe *.com *.bat *.pif").empty());
}

// The files are made so that each order gives a different list: kind sorts by extension, with the
// empty extension first, then by name; size puts the largest first with ties by name (ALPHA before
// MID.BAT at 300); date puts the newest first.
TEST_F(ReadDirTest, FourOrdersAndTheTimeAndDateColumns) {
  Make("zeta.txt", 100, 1990, 5, 7, 0, 30);
  Make("alpha", 300, 1990, 5, 7, 12, 0);
  Make("mid.bat", 300, 1991, 1, 1, 13, 5);
  Make("alpha.txt", 50, 1990, 5, 7, 12, 0);
  Make("beta.bat", 2000, 2026, 12, 12, 23, 59);

  EXPECT_EQ(Names(Read("*.*", kSortName)),
            (std::vector<std::string>{"ALPHA", "ALPHA.TXT", "BETA.BAT", "MID.BAT", "ZETA.TXT"}));
  EXPECT_EQ(Names(Read("*.*", kSortKind)),
            (std::vector<std::string>{"ALPHA", "BETA.BAT", "MID.BAT", "ALPHA.TXT", "ZETA.TXT"}));
  EXPECT_EQ(Names(Read("*.*", kSortSize)),
            (std::vector<std::string>{"BETA.BAT", "ALPHA", "MID.BAT", "ZETA.TXT", "ALPHA.TXT"}));
  // Newest first; ALPHA and ALPHA.TXT share date and time and go by name.
  EXPECT_EQ(Names(Read("*.*", kSortDate)),
            (std::vector<std::string>{"BETA.BAT", "MID.BAT", "ALPHA", "ALPHA.TXT", "ZETA.TXT"}));

  // The date shows the month without padding and a two-digit year (2026 gives 26). The time uses a
  // 12-hour clock: 0:30 gives 12:30 am, 12:00 gives 12:00 pm and 13:05 gives 1:05 pm.
  EXPECT_EQ(Lines(Read("*.*", kSortName), kViewLong),
            (std::vector<std::string>{
                "ALPHA             300  5/07/90 12:00 pm  _A__",
                "ALPHA.TXT          50  5/07/90 12:00 pm  _A__",
                "BETA.BAT         2000 12/12/26 11:59 pm  _A__",
                "MID.BAT           300  1/01/91  1:05 pm  _A__",
                "ZETA.TXT          100  5/07/90 12:30 am  _A__",
            }));
  // The short view is just name.ext padded to 12 characters: "ZETA.TXT" plus four spaces.
  EXPECT_EQ(Lines(Read("Z*.*"), kViewShort), (std::vector<std::string>{"ZETA.TXT    "}));
}

TEST_F(ReadDirTest, NameOrderIsThePlatformsStringOrder) {
  const char* texts[] = {"A",
                         "a",
                         "B",
                         "-A",
                         "'B",
                         "1",
                         "10",
                         "9",
                         "_",
                         "A1",
                         "A-B",
                         "AB",
                         "A_B",
                         "$X",
                         "~Y",
                         "!",
                         "Z",
                         "\xC4"
                         "B",
                         "AE",
                         "\xC6",
                         "a-",
                         "A'",
                         "[Q]",
                         "{",
                         "@@",
                         "0",
                         "ZZZZZZZZ"};
  // Over every ordered pair, comparing the two keys byte by byte must order x and y as lstrcmpA
  // does, so sorting on the keys matches the platform's order.
  for (const char* x : texts) {
    for (const char* y : texts) {
      int platform = lstrcmpA(x, y);
      int keys = PlatformCollateKey(x).compare(PlatformCollateKey(y));
      // Only the sign counts: (v > 0) - (v < 0) maps any result to -1, 0 or 1.
      EXPECT_EQ((platform > 0) - (platform < 0), (keys > 0) - (keys < 0)) << x << " vs " << y;
    }
  }

  const char* files[] = {"a-b.txt", "ab.txt", "a_b.txt", "1.txt", "$x.txt", "~y.txt",
                         "a.txt",   "a.1",    "a.-",     "10.c",  "9.c"};
  for (const char* f : files) Make(f, 1);
  std::vector<std::string> got = Names(Read("*.*"));
  std::vector<std::pair<std::string, std::string>> parts;
  // The expected order sorts by name with lstrcmpA first and uses the extension only to break
  // ties, so "a.-", "a.1" and "a.txt" stay together under "a".
  for (const DirEntry& e : Read("*.*")) parts.emplace_back(e.name, e.extension);
  std::vector<std::pair<std::string, std::string>> want = parts;
  std::sort(want.begin(), want.end(), [](const auto& p, const auto& q) {
    int c = lstrcmpA(p.first.c_str(), q.first.c_str());
    return c != 0 ? c < 0 : lstrcmpA(p.second.c_str(), q.second.c_str()) < 0;
  });
  EXPECT_EQ(parts, want);
  // Every file made is listed exactly once.
  EXPECT_EQ(got.size(), std::size(files));
}

TEST_F(ReadDirTest, AnEmptyDirectoryGivesAnEmptyList) {
  // The vector starts with three entries, so the check proves ReadDirectory empties its output
  // instead of appending to it.
  std::vector<DirEntry> entries(3);
  EXPECT_EQ(ReadDirectory("*.*", kSortName, entries), 1);
  EXPECT_TRUE(entries.empty());
}

}  // namespace
