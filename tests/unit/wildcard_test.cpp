// The file commands' model: wildcard mapping, destination names and
// prefixes, list texts, the engine over a made-up file system, the
// selection list and the disk space figures.
#include "shell/dirwin/wildcard.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(MapWildcards, PatternsOverASource) {
  struct Case {
    const char *source, *pattern;
    std::size_t limit;
    bool valid;
    const char* want;
  } cases[] = {
      {"README", "", 9, true, "README"},  // no pattern: the source
      {"README", "*", 9, true, "README"},
      {"README", "NEW", 9, true, "NEW"},
      {"README", "????99", 9, true, "READ99"},
      {"README", "A*B", 9, true, "AEADME"},  // "*" takes the rest from its own place
      {"README", "?X?", 9, true, "RXADME"},  // a "?" at the end goes on taking
      {"README", "??", 9, true, "README"},
      {"README", "?*", 9, true, "README"},
      {"AB", "????", 9, true, "AB"},  // the source ends first
      {"TXT", "BAK", 5, true, "BAK"},
      {"TXT", "?A*", 5, true, "TAT"},
      {"ABCDEFGHIJK", "*", 9, true, "ABCDEFGHI"},  // the limit holds
      {"README", "*?", 9, false, ""},
      {"README", "*A?", 9, false, ""},  // a plain character between does not help
      {"", "*?", 9, false, ""},         // refused even past the output's end
      {"TXT", "*.?", 9, false, ""},
  };
  for (const Case& c : cases) {
    // Starting from "stale" shows that a valid mapping replaces the output rather than appending
    // to it; after a refusal the output is not checked.
    std::string out = "stale";
    EXPECT_EQ(MapWildcards(c.source, c.pattern, c.limit, out), c.valid)
        << c.source << " " << c.pattern;
    if (c.valid) EXPECT_EQ(out, c.want) << c.source << " " << c.pattern;
  }
}

// The expected names show the directory coming from the prefix and the pattern applied to the name
// and the extension separately. So "*.?" is accepted here, since "?" alone maps TXT, while "*?" in
// the name part is refused. A prefix ending in a backslash keeps the source name whole, and "NEW."
// gives a name with no extension.
TEST(MapDestinationName, SourcesUnderPrefixes) {
  struct Case {
    const char *source, *prefix;
    bool valid;
    const char* want;
  } cases[] = {
      {"C:\\DOCS\\README.TXT", "C:\\DOCS\\*.BAK", true, "C:\\DOCS\\README.BAK"},
      {"C:\\DOCS\\README.TXT", "C:\\DOCS\\NEW", true, "C:\\DOCS\\NEW"},
      {"C:\\DOCS\\README.TXT", "D:\\????99.*", true, "D:\\READ99.TXT"},
      {"C:\\DOCS\\README.TXT", "C:\\BACKUP\\", true, "C:\\BACKUP\\README.TXT"},
      {"C:\\DOCS\\README.TXT", "C:\\DOCS\\A*B", true, "C:\\DOCS\\AEADME"},
      {"C:\\DOCS\\README.TXT", "C:\\DOCS\\*.?", true, "C:\\DOCS\\README.TXT"},
      {"C:\\DOCS\\README.TXT", "C:\\DOCS\\NEW.", true, "C:\\DOCS\\NEW"},
      {"C:\\A\\X.TXT", "D:\\", true, "D:\\X.TXT"},
      {"C:\\A\\NOEXT", "D:\\*.BAK", true, "D:\\NOEXT.BAK"},
      {"C:\\A\\NOEXT", "D:\\", true, "D:\\NOEXT"},
      {"X.TXT", "*.OLD", true, "X.OLD"},
      {"C:\\DOCS\\README.TXT", "C:\\X\\*?.OLD", false, ""},
      {"C:\\DOCS\\README.TXT", "C:\\X\\*.*?", false, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(MapDestinationName(c.source, c.prefix, out), c.valid) << c.prefix;
    if (c.valid) EXPECT_EQ(out, c.want) << c.source << " under " << c.prefix;
  }
}

// With the fourth argument true the 8.3 limits are dropped. Only the last dot splits off the
// extension, so archive.2026.tar.gz under "*.old" gives archive.2026.tar.old, and a name that
// starts with its only dot keeps it all as the name.
TEST(MapDestinationName, LongNamesHaveNoEightThreeLimits) {
  struct Case {
    const char *source, *prefix, *want;
  } cases[] = {
      {"C:\\Docs\\Quarterly Report 2026.txt", "D:\\Backup\\",
       "D:\\Backup\\Quarterly Report 2026.txt"},
      {"C:\\Docs\\Quarterly Report 2026.txt", "C:\\Docs\\*.docx",
       "C:\\Docs\\Quarterly Report 2026.docx"},
      {"C:\\a\\archive.2026.tar.gz", "D:\\*.old", "D:\\archive.2026.tar.old"},
      {"C:\\a\\.profile", "D:\\", "D:\\.profile"},  // a leading dot is no extension
      {"C:\\a\\Report.txt", "C:\\a\\Report 2026 final.txt", "C:\\a\\Report 2026 final.txt"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(MapDestinationName(c.source, c.prefix, out, true)) << c.prefix;
    EXPECT_EQ(out, c.want) << c.source << " under " << c.prefix;
  }
  // The 8.3 rules still cut the same names.
  std::string out;
  // Without the fourth argument the name part is cut to eight characters: "Quarterly Report"
  // becomes "Quarterl" and the extension stays txt.
  ASSERT_TRUE(MapDestinationName("C:\\Docs\\Quarterly Report.txt", "D:\\", out));
  EXPECT_EQ(out, "D:\\Quarterl.txt");
}

// Directories of a made-up disk; a closing backslash is allowed.
bool FakeIsDirectory(const std::set<std::string>& dirs, std::string path) {
  // The size test keeps a drive root such as "D:\" (three characters) whole, so it matches the set
  // entry stored with its backslash.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return dirs.count(path) != 0;
}

TEST(DestinationPrefix, DirectoriesGetABackslashAndTheBaseDirectoryWins) {
  std::set<std::string> dirs = {"C:\\BACKUP", "C:\\DOCS",       "C:\\DOCS\\SUB",
                                "BOTH",       "C:\\DOCS\\BOTH", "D:\\"};
  auto isDir = [&](const std::string& p) { return FakeIsDirectory(dirs, p); };
  struct Case {
    const char *destination, *want;
  } cases[] = {
      {"C:\\BACKUP", "C:\\BACKUP\\"},
      {"C:\\BACKUP\\", "C:\\BACKUP\\"},
      {"D:\\", "D:\\"},
      {"SUB", "C:\\DOCS\\SUB\\"},
      {"BOTH", "C:\\DOCS\\BOTH\\"},  // within the base directory wins
      {"*.BAK", "C:\\DOCS\\*.BAK"},
      {"\\OTHER\\X.TXT", "\\OTHER\\X.TXT"},
      {"D:NEW", "D:NEW"},
      {"", "C:\\DOCS\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DestinationPrefix(c.destination, "C:\\DOCS\\", isDir), c.want) << c.destination;
}

TEST(ListText, NamesAndTheirBaseDirectory) {
  // Any run of blanks separates names, and a trailing dot stays part of its name.
  EXPECT_EQ(SplitListText("  A.TXT   B.  C "), (std::vector<std::string>{"A.TXT", "B.", "C"}));
  EXPECT_TRUE(SplitListText("   ").empty());
  // Quoted names keep their blanks; an unclosed quote runs to the end.
  EXPECT_EQ(SplitListText("\"Quarterly Report.txt\" A.TXT  \"B C"),
            (std::vector<std::string>{"Quarterly Report.txt", "A.TXT", "B C"}));
  // An empty quoted name adds no entry to the list.
  EXPECT_TRUE(SplitListText("\"\"").empty());
  struct Case {
    const char *list, *fallback, *want;
  } cases[] = {
      {"README.TXT X.BAT", "C:\\DOCS", "C:\\DOCS\\"},
      {"README.TXT", "C:\\", "C:\\"},
      {"C:\\A\\X.TXT", "", "C:\\A\\"},
      {"  C:\\A\\X.TXT D:\\B\\Y", "C:\\W", "C:\\A\\"},  // the first name's directory
      {"X.TXT", "", ""},                                // no directory at all: the current one
      {"", "C:\\DOCS", "C:\\DOCS\\"},
  };
  // The base is the directory of the first name with a closing backslash; otherwise the fallback,
  // with a backslash added unless it already ends in one. With neither, the result is empty.
  for (const Case& c : cases) EXPECT_EQ(BaseDirectory(c.list, c.fallback), c.want) << c.list;
}

// A made-up file system: the files each pattern finds, and a log of what
// the engine asked and did.
struct FakeDisk {
  // Keyed by the exact pattern the engine asks for, base directory included; an unknown pattern
  // finds nothing.
  std::map<std::string, std::vector<FoundFile>> files;
  std::set<std::string> dirs;
  std::vector<std::string> log;
  // The lambdas capture this, so the disk must outlive every use of the returned view. The third
  // callback is the engine's report that a pattern found nothing, logged as "none".
  FileSystemView View() {
    return FileSystemView{[this](const std::string& p) { return FakeIsDirectory(dirs, p); },
                          [this](const std::string& pattern) {
                            log.push_back("find " + pattern);
                            auto it = files.find(pattern);
                            return it == files.end() ? std::vector<FoundFile>{} : it->second;
                          },
                          [this](const std::string& pattern) { log.push_back("none " + pattern); }};
  }
};

// Each listed name is joined to the base and searched. The action gets each found file's name,
// directory, destination prefix and size in order, and the call returns 1 when every action
// returns 1. Because D:\BACKUP is a directory, the prefix becomes "D:\BACKUP\".
TEST(ForEachListedFile, EveryFileOfEveryNameInTurn) {
  FakeDisk disk;
  disk.dirs = {"C:\\DOCS", "D:\\BACKUP"};
  disk.files["C:\\DOCS\\*.TXT"] = {{"A.TXT", 100}, {"B.TXT", 2048}};
  disk.files["C:\\DOCS\\C.BAT"] = {{"C.BAT", 7}};
  std::vector<std::string> done;
  std::string destination = "D:\\BACKUP";
  FileAction act = [&](const std::string& name, const std::string& dir, const std::string& prefix,
                       std::uint64_t size) {
    done.push_back(dir + name + ">" + prefix + " " + std::to_string(size));
    // Returning 1 lets the engine go on to the next file.
    return 1;
  };
  EXPECT_EQ(ForEachListedFile("*.TXT  C.BAT", "C:\\DOCS\\", &destination, disk.View(), act), 1);
  EXPECT_EQ(done, (std::vector<std::string>{"C:\\DOCS\\A.TXT>D:\\BACKUP\\ 100",
                                            "C:\\DOCS\\B.TXT>D:\\BACKUP\\ 2048",
                                            "C:\\DOCS\\C.BAT>D:\\BACKUP\\ 7"}));

  // Without a destination the prefix is empty; an empty list does nothing.
  done.clear();
  EXPECT_EQ(ForEachListedFile("C.BAT", "C:\\DOCS\\", nullptr, disk.View(), act), 1);
  EXPECT_EQ(done, std::vector<std::string>{"C:\\DOCS\\C.BAT> 7"});
  done.clear();
  // A list of blanks calls no action and still counts as success.
  EXPECT_EQ(ForEachListedFile("  ", "C:\\DOCS\\", nullptr, disk.View(), act), 1);
  EXPECT_TRUE(done.empty());
}

TEST(ForEachListedFile, ANameThatFindsNothingOrAnActionThatFailsStopsEverything) {
  FakeDisk disk;
  disk.files["C:\\DOCS\\A.TXT"] = {{"A.TXT", 1}};
  disk.files["C:\\DOCS\\*.BAK"] = {{"X.BAK", 1}, {"Y.BAK", 1}, {"Z.BAK", 1}};
  std::vector<std::string> done;
  FileAction act = [&](const std::string& name, const std::string&, const std::string&,
                       std::uint64_t) {
    done.push_back(name);
    return name == "Y.BAK" ? 0 : 1;
  };
  // GONE.TXT finds nothing, so the engine reports it and returns 0 before *.BAK is ever searched;
  // that is why the report is the last log entry.
  EXPECT_EQ(ForEachListedFile("A.TXT GONE.TXT *.BAK", "C:\\DOCS\\", nullptr, disk.View(), act), 0);
  EXPECT_EQ(done, std::vector<std::string>{"A.TXT"});
  EXPECT_EQ(disk.log.back(), "none C:\\DOCS\\GONE.TXT");

  done.clear();
  disk.log.clear();
  // Y.BAK's action fails, so Z.BAK is skipped and A.TXT is never looked up; the log holds a single
  // find.
  EXPECT_EQ(ForEachListedFile("*.BAK A.TXT", "C:\\DOCS\\", nullptr, disk.View(), act), 0);
  EXPECT_EQ(done, (std::vector<std::string>{"X.BAK", "Y.BAK"}));
  EXPECT_EQ(disk.log, std::vector<std::string>{"find C:\\DOCS\\*.BAK"});
}

// A name carrying its own directory is searched at that path, and its directory, not the base, is
// passed to the action. D:\B\Y.TXT is found there even though the base from the first name is
// C:\A\.
TEST(ForEachListedFile, ANameWithADirectoryIsFoundAndAddressedThere) {
  FakeDisk disk;
  disk.files["C:\\A\\X.TXT"] = {{"X.TXT", 5}};
  disk.files["D:\\B\\Y.TXT"] = {{"Y.TXT", 6}};
  disk.files["Z.TXT"] = {{"Z.TXT", 7}};
  std::vector<std::string> done;
  FileAction act = [&](const std::string& name, const std::string& dir, const std::string&,
                       std::uint64_t) {
    done.push_back(dir + name);
    return 1;
  };
  std::string list = "C:\\A\\X.TXT D:\\B\\Y.TXT";
  EXPECT_EQ(ForEachListedFile(list, BaseDirectory(list, ""), nullptr, disk.View(), act), 1);
  EXPECT_EQ(done, (std::vector<std::string>{"C:\\A\\X.TXT", "D:\\B\\Y.TXT"}));
  // No base directory: bare names are the current directory's.
  done.clear();
  // An empty base makes the pattern the bare name itself.
  EXPECT_EQ(ForEachListedFile("Z.TXT", BaseDirectory("Z.TXT", ""), nullptr, disk.View(), act), 1);
  EXPECT_EQ(done, std::vector<std::string>{"Z.TXT"});
}

DirEntry Entry(const char* name, const char* ext, std::uint64_t size, bool selected) {
  DirEntry e;
  e.name = name;
  e.extension = ext;
  e.size = size;
  e.selected = selected ? 1 : 0;
  return e;
}

TEST(Selection, ListTextAndDiskSpace) {
  std::vector<DirEntry> entries = {Entry("README", "TXT", 100, true),
                                   Entry("BIG", "DAT", 5000, false),
                                   Entry("NOEXT", "", 2048, true)};
  // Each selected entry is written as name, dot, extension and a blank. An empty extension still
  // gets its dot, which SplitListText keeps.
  EXPECT_EQ(SelectionListText(entries), "README.TXT NOEXT. ");
  DiskSpace space = DiskSpaceOf(entries);
  EXPECT_EQ(space.count, 2u);
  EXPECT_EQ(space.total, 2148u);
  // Occupied space rounds each file up to 2048-byte units: 100 bytes takes 2048 and exactly 2048
  // takes 2048, so the two files occupy 4096.
  EXPECT_EQ(space.occupied, 4096u);  // a file of exactly one unit takes one
  const char* format =
      "%d files selected\n%ld bytes total size and occupy\n%ld bytes of disk space.";
  EXPECT_EQ(DiskSpaceText(format, space),
            "2 files selected\n2148 bytes total size and occupy\n4096 bytes of disk space.");

  // An empty file still takes a unit; one byte over takes another; sizes
  // past 32 bits and counts past 16 stay whole.
  entries = {Entry("EMPTY", "", 0, true), Entry("OVER", "", 2049, true),
             Entry("HUGE", "ISO", 5000000000ull, true)};
  space = DiskSpaceOf(entries);
  // 0 bytes takes one unit (2048), 2049 takes two (4096), and 5000000000 takes 2441407 units,
  // which is 5000001536 bytes.
  EXPECT_EQ(space.occupied, 2048u + 4096u + 5000001536ull);
  space.count = 70000;
  // %d and %ld receive the full 64-bit count and sums: total is 0 + 2049 + 5000000000, and %%
  // stays one percent sign.
  EXPECT_EQ(DiskSpaceText("%d|%ld|%ld|100%%", space), "70000|5000002049|5000007680|100%");
  EXPECT_EQ(SelectionListText({}), "");

  // Long names: one with blanks is quoted, one no command can reach is
  // left out, and the list reads back as the names it was made from.
  entries = {Entry("Quarterly Report 2026", "txt", 1, true), Entry("a.b", "c", 1, true),
             Entry("", "", 1, true)};
  // A usable entry with an empty name would add a bare "." to the list; marked unusable, it adds
  // nothing.
  entries[2].unusable = true;
  std::string list = SelectionListText(entries);
  EXPECT_EQ(list, "\"Quarterly Report 2026.txt\" a.b.c ");
  EXPECT_EQ(SplitListText(list), (std::vector<std::string>{"Quarterly Report 2026.txt", "a.b.c"}));
}

// The program is split off at the first blank, the arguments keep their inner blanks, and with no
// blank the arguments are empty.
TEST(SplitCommandLine, ProgramAndArguments) {
  std::string program, arguments;
  SplitCommandLine("NOTEPAD README.TXT", program, arguments);
  EXPECT_EQ(program, "NOTEPAD");
  EXPECT_EQ(arguments, "README.TXT");
  SplitCommandLine("WRITE A B  C", program, arguments);
  EXPECT_EQ(program, "WRITE");
  EXPECT_EQ(arguments, "A B  C");
  SplitCommandLine("CALC", program, arguments);
  EXPECT_EQ(program, "CALC");
  EXPECT_EQ(arguments, "");
}

}  // namespace
