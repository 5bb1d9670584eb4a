// Directory lines of a listing that shows directories: their place before
// the files, the ".." line, their line format, what the selection list and
// the disk space figures make of them; and the test that keeps a tree from
// being copied into itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dirwin/listing.h"
#include "shell/dirwin/treepath.h"
#include "shell/dirwin/wildcard.h"

namespace {

// Builds a listing entry and fills its sort keys with an identity transform, so sorting follows
// the raw name and extension.
DirEntry Entry(const char* name, const char* ext, std::uint64_t size = 0, std::uint16_t date = 0) {
  DirEntry e;
  e.name = name;
  e.extension = ext;
  e.size = size;
  e.date = date;
  SetSortKeys(e, [](std::string_view s) { return std::string(s); });
  return e;
}

// Shows directory lines as "/name.ext" and files as "name.ext", leaving out the dot when there is
// no extension.
std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
  std::vector<std::string> out;
  for (const DirEntry& e : entries)
    out.push_back((IsDirectoryLine(e) ? "/" : "") +
                  (e.extension.empty() ? e.name : e.name + "." + e.extension));
  return out;
}

using V = std::vector<std::string>;

TEST(DirectoryLines, ParentThenDirectoriesInTheirOrderThenTheFilesAsTheyWere) {
  std::vector<DirEntry> files{Entry("B", "TXT", 5), Entry("A", "TXT", 9)};  // as read: by size
  std::vector<DirEntry> dirs{Entry("ZED", ""), Entry("ALPHA", "X"), Entry("MID", "")};
  DirEntry up = Entry("whatever", "it", 0, 77);
  // Directories come out sorted by name (ALPHA, MID, ZED) while the files keep their read order, B
  // before A. The given parent entry becomes the ".." line but keeps its own date.
  PlaceDirectoriesFirst(files, dirs, kSortName, &up);
  EXPECT_EQ(Names(files), (V{"/..", "/ALPHA.X", "/MID", "/ZED", "B.TXT", "A.TXT"}));
  EXPECT_TRUE(IsParentLine(files[0]));
  EXPECT_EQ(files[0].date, 77);  // the parent's own date, not a made-up one
  EXPECT_FALSE(IsParentLine(files[1]));

  // At a root: no ".." line. An empty directory keeps its parent line.
  std::vector<DirEntry> none;
  // A null parent means no ".." line; an empty file list with a parent still gets one.
  PlaceDirectoriesFirst(none, {Entry("SUB", "")}, kSortName, nullptr);
  EXPECT_EQ(Names(none), (V{"/SUB"}));
  std::vector<DirEntry> empty;
  PlaceDirectoriesFirst(empty, {}, kSortName, &up);
  EXPECT_EQ(Names(empty), (V{"/.."}));
}

TEST(DirectoryLines, ANewSortKeepsParentFirstAndDirectoriesBeforeFiles) {
  std::vector<DirEntry> files{Entry("A", "TXT", 1, 10), Entry("C", "DOC", 3, 30)};
  std::vector<DirEntry> dirs{Entry("OLD", "", 0, 5), Entry("NEW", "", 0, 50)};
  DirEntry up;
  PlaceDirectoriesFirst(files, dirs, kSortName, &up);
  // Resorting keeps ".." first and directories ahead of files. By date, NEW (50) precedes OLD (5)
  // and C (30) precedes A (10). By kind, DOC sorts ahead of TXT.
  SortListing(files, kSortDate);
  EXPECT_EQ(Names(files), (V{"/..", "/NEW", "/OLD", "C.DOC", "A.TXT"}));
  SortListing(files, kSortKind);
  EXPECT_EQ(Names(files), (V{"/..", "/NEW", "/OLD", "C.DOC", "A.TXT"}));
  SortListing(files, kSortName);
  EXPECT_EQ(Names(files), (V{"/..", "/NEW", "/OLD", "A.TXT", "C.DOC"}));
  // Without directory lines it is the plain sort.
  std::vector<DirEntry> plain{Entry("B", ""), Entry("A", "")};
  SortListing(plain, kSortName);
  EXPECT_EQ(Names(plain), (V{"A", "B"}));
}

TEST(DirectoryLines, DirInTheSizeColumnOfTheLongViewBracketsInTheShort) {
  DirEntry file =
      Entry("README", "TXT", 1234, static_cast<std::uint16_t>((10 << 9) | (5 << 5) | 7));
  std::vector<DirEntry> lines{file};
  DirEntry up = Entry("", "", 0, file.date);
  PlaceDirectoriesFirst(lines, {Entry("SYSTEM", "", 0, file.date)}, kSortName, &up);
  struct Case {
    std::size_t line;
    unsigned view;
    const char* want;
  } cases[] = {
      {0, kViewLong, "..           <DIR>     5/07/90 12:00 am  ____"},
      {1, kViewLong, "SYSTEM       <DIR>     5/07/90 12:00 am  ____"},
      {2, kViewLong, "README.TXT       1234  5/07/90 12:00 am  ____"},
      {0, kViewShort, "[..]        "},
      {1, kViewShort, "[SYSTEM]    "},
      {2, kViewShort, "README.TXT  "},
  };
  // The Long view puts <DIR> where a file shows its size, at the same width; the Short view wraps
  // directory names, ".." included, in brackets.
  for (const Case& c : cases)
    EXPECT_EQ(FormatEntryLine(lines[c.line], c.view), c.want) << c.line << " " << c.view;
  // A directory line is as wide as a file's in the Long view.
  EXPECT_EQ(FormatEntryLine(lines[1], kViewLong).size(),
            FormatEntryLine(lines[2], kViewLong).size());
}

// With every line selected, the selection text gives SUB as "SUB." and A.TXT, each followed by a
// space, and leaves out "..". The disk space counts only the one file and its 3000 bytes.
TEST(DirectoryLines, ParentIsNeverListedForACommandAndDirectoriesCountForNoFile) {
  std::vector<DirEntry> lines{Entry("A", "TXT", 3000)};
  DirEntry up;
  PlaceDirectoriesFirst(lines, {Entry("SUB", "")}, kSortName, &up);
  for (DirEntry& e : lines) e.selected = 1;
  EXPECT_EQ(SelectionListText(lines), "SUB. A.TXT ");
  DiskSpace space = DiskSpaceOf(lines);
  EXPECT_EQ(space.count, 1u);
  EXPECT_EQ(space.total, 3000u);
}

TEST(DirectoryLines, TheNameColumnHoldsADirectorysNameWithItsBrackets) {
  DirEntry dir;
  dir.longName = "Fourteen chars";  // 14 characters
  std::vector<DirEntry> lines{Entry("A", "TXT")};
  PlaceDirectoriesFirst(lines, {dir}, kSortName, nullptr);
  EXPECT_EQ(NameColumnChars(lines), 16);
  lines.erase(lines.begin());
  EXPECT_EQ(NameColumnChars(lines), 12);
}

TEST(TreePath, WithinItselfOrBelowButNotANameThatOnlyStartsAlike) {
  struct Case {
    const char* path;
    const char* tree;
    bool within;
  } cases[] = {
      {"C:\\A", "C:\\A", true},   {"C:\\A\\B\\C", "C:\\A", true}, {"c:/a/b", "C:\\A\\", true},
      {"C:\\AB", "C:\\A", false}, {"C:\\", "C:\\A", false},       {"D:\\A\\B", "C:\\A", false},
      {"C:\\X", "C:\\", true},    {"C:\\A", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PathIsWithin(c.path, c.tree), c.within) << c.path << " in " << c.tree;
}

}  // namespace
