// The file routines on real files: copies that keep dates and contents,
// directory paths, file lengths, drives, names and the cursor frame.
#include "shell/core/fileutil.h"

#include <string>
#include <vector>

#include "common/winutil.h"
#include "shell/core/toolwnd.h"
#include "tests/win/winrig.h"

namespace {

// Fixture helpers read and set a file's last-write time, check that a path exists and run a copy
// while boxes are answered; each test builds its paths under temp_.
class FileUtilTest : public ShellTest {
 protected:
  // Returns a zeroed time when the file's attributes cannot be read.
  FILETIME WriteTime(const std::string& path) {
    FILETIME t{};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) t = data.ftLastWriteTime;
    return t;
  }
  // Sets only the last-write time, to a fixed moment in the given year, so a copy stamped with the
  // time of copying would not compare equal.
  void SetWriteTime(const std::string& path, WORD year) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = 6;
    st.wDay = 15;
    st.wHour = 8;
    st.wMinute = 30;
    FILETIME t;
    SystemTimeToFileTime(&st, &t);
    HANDLE h =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // An ASSERT in a void helper ends only this helper; the test goes on, and its later time check
    // then fails.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
  }
  static bool SameTime(FILETIME a, FILETIME b) { return CompareFileTime(&a, &b) == 0; }
  static bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // Copies while a user answers the boxes; returns the copy's result.
  int CopyAnswering(const std::string& from, std::uint64_t size, const std::string& to,
                    std::vector<BoxSeen>& seen, size_t boxes = 1) {
    // The answerer is made before the copy so that boxes shown during the call are seen and closed
    // with OK; boxes sets how many answers are queued.
    BoxAnswerer user(std::vector<std::string>(boxes, "OK"));
    int result = CopyFileKeepDate(from, size, to);
    seen = user.Seen();
    return result;
  }
};

// Letters step by 7 per byte, and the step shifts once every 251 bytes, so chunks of 60000 differ
// and a misplaced chunk shows; bytes 0, 1 and 2 are 'A', 'H' and 'O'.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + (i * 7 + i / 251) % 26);
  return s;
}

TEST_F(FileUtilTest, CopyKeepsContentsAndDateInChunks) {
  std::string src = temp_ / "big.dat", dst = temp_ / "copy.dat";
  std::string contents = Pattern(150000);  // more than two chunks of 60000
  WriteFileText(src, contents);
  SetWriteTime(src, 1995);
  EXPECT_EQ(CopyFileKeepDate(src, contents.size(), dst), 1);
  EXPECT_EQ(ReadFileText(dst), contents);
  // Compared with the source after the copy, so the copy must carry the 1995 time set above.
  EXPECT_TRUE(SameTime(WriteTime(dst), WriteTime(src)));
}

TEST_F(FileUtilTest, CopyTakesTheFilesRealContentsWhateverSizeWasListed) {
  std::string src = temp_ / "grown.txt";
  std::string contents = Pattern(1000);
  WriteFileText(src, contents);
  // The listing may be older than the file: never cut, never padded.
  for (std::uint64_t listed : {0ull, 10ull, 999ull, 1001ull, 500000ull}) {
    std::string dst = temp_ / ("c" + std::to_string(listed) + ".txt");
    // Sizes of 0, below, one either side of, and far above the real 1000 all give the same
    // 1000-byte copy.
    EXPECT_EQ(CopyFileKeepDate(src, listed, dst), 1) << listed;
    EXPECT_EQ(ReadFileText(dst), contents) << listed;
  }
}

TEST_F(FileUtilTest, AnEmptyFileIsCopiedEmptyWithItsDate) {
  std::string src = temp_ / "empty.txt", dst = temp_ / "empty2.txt";
  WriteFileText(src, "");
  SetWriteTime(src, 1991);
  EXPECT_EQ(CopyFileKeepDate(src, 0, dst), 1);
  ASSERT_TRUE(Exists(dst));
  EXPECT_EQ(ReadFileText(dst), "");
  EXPECT_TRUE(SameTime(WriteTime(dst), WriteTime(src)));
}

TEST_F(FileUtilTest, CopyReplacesALongerDestinationWhole) {
  std::string src = temp_ / "short.txt", dst = temp_ / "long.txt";
  WriteFileText(src, "new");
  WriteFileText(dst, Pattern(5000));
  EXPECT_EQ(CopyFileKeepDate(src, 3, dst), 1);
  EXPECT_EQ(ReadFileText(dst), "new");
}

TEST_F(FileUtilTest, CopyOntoItselfIsRefusedUnderAnyOfItsNames) {
  std::string src = temp_ / "verylongname.html";
  std::string contents = Pattern(3000);
  WriteFileText(src, contents);
  // Three spellings of one file follow: its exact path, the same path upper-cased in place by
  // CharUpperA, and its short 8.3 name; each must be taken as the source itself.
  char shortPath[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(src.c_str(), shortPath, sizeof shortPath), 0u);
  std::string upper = src;
  CharUpperA(&upper[0]);
  for (const std::string& dst : {src, upper, std::string(shortPath)}) {
    std::vector<BoxSeen> seen;
    // Each spelling gives result 0 and exactly one error box, and the source keeps its contents.
    EXPECT_EQ(CopyAnswering(src, contents.size(), dst, seen), 0) << dst;
    ASSERT_EQ(seen.size(), 1u) << dst;
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
    EXPECT_EQ(seen[0].text, "Attempt to copy file onto itself, refused.");
    EXPECT_EQ(ReadFileText(src), contents) << "the file survives " << dst;
  }
}

TEST_F(FileUtilTest, FailuresReportDosErrorAndLeaveNoHalfFile) {
  std::string present = temp_ / "here.txt";
  WriteFileText(present, "data");
  // Both cases fail before a byte is written, so the destination must not exist afterwards.
  struct Case {
    std::string from, to;
  } cases[] = {
      {temp_ / "missing.txt", temp_ / "out.txt"},  // no source: nothing copied
      {present, temp_ / "nodir\\out.txt"},         // no such directory
  };
  for (const Case& c : cases) {
    std::vector<BoxSeen> seen;
    EXPECT_EQ(CopyAnswering(c.from, 4, c.to, seen), 0) << c.from << " -> " << c.to;
    ASSERT_EQ(seen.size(), 1u);
    // rfind at position 0 tests that the text starts with this sentence; more may follow it.
    EXPECT_EQ(seen[0].text.rfind("DOS has had a problem doing something for us.", 0), 0u)
        << seen[0].text;
    EXPECT_FALSE(Exists(c.to));
  }
  // A destination another program holds open stays as it was.
  std::string locked = temp_ / "locked.txt";
  WriteFileText(locked, "old contents");
  // Share mode 0 makes every other open of the file fail while this handle lives, so the copy
  // cannot replace it.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  std::vector<BoxSeen> seen;
  EXPECT_EQ(CopyAnswering(present, 4, locked, seen), 0);
  // Closed before the file is read back, since that read has to open it too.
  CloseHandle(holder);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(ReadFileText(locked), "old contents");
}

TEST_F(FileUtilTest, MakeDirectoryPathCreatesEveryLevel) {
  std::string a = temp_ / "A";
  ASSERT_TRUE(CreateDirectoryA(a.c_str(), nullptr));
  // Neither B nor C exists yet, so each level under A has to be made in turn.
  EXPECT_EQ(MakeDirectoryPath(a + "\\B\\C"), 1);
  EXPECT_TRUE(IsDirectory(a + "\\B"));
  EXPECT_TRUE(IsDirectory(a + "\\B\\C"));
  EXPECT_EQ(MakeDirectoryPath(a + "/D/E/"), 1);  // forward slashes, trailing separator
  EXPECT_TRUE(IsDirectory(a + "\\D\\E"));
  // A path that already exists counts as success.
  EXPECT_EQ(MakeDirectoryPath(a), 1);  // already there

  // A file in the way: the path cannot be made, and the result says so.
  WriteFileText(a + "\\F", "file");
  EXPECT_EQ(MakeDirectoryPath(a + "\\F\\G"), 0);
  // The result is also 0 when the last part itself is the file, and the file keeps its contents.
  EXPECT_EQ(MakeDirectoryPath(a + "\\F"), 0);
  EXPECT_EQ(ReadFileText(a + "\\F"), "file");
}

TEST_F(FileUtilTest, FileLengthLeavesThePositionAlone) {
  std::string path = temp_ / "len.bin";
  WriteFileText(path, Pattern(1234));
  HANDLE h =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The pointer is moved first so the check after FileSizeOf shows it was put back at 100.
  SetFilePointer(h, 100, nullptr, FILE_BEGIN);
  EXPECT_EQ(FileSizeOf(h), 1234);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 100u);
  CloseHandle(h);
}

// The result is 1 only when both strings start with the same drive letter in either case; a path
// with no letter or an empty string gives 0, and a letter is upper-cased whatever the answer.
TEST_F(FileUtilTest, SameDriveComparesLettersAndUpperCasesBoth) {
  struct Case {
    const char *a, *b;
    int want;
    const char *aAfter, *bAfter;
  } cases[] = {
      {"c:\\a", "C:\\B", 1, "C:\\A", "C:\\B"},
      {"C:\\A", "D:\\A", 0, "C:\\A", "D:\\A"},
      {"C:\\A", "\\A", 0, "C:\\A", "\\A"},
      {"d:x", "d:", 1, "D:X", "D:"},
      {"", "C:", 0, "", "C:"},
  };
  for (const Case& c : cases) {
    std::string a = c.a, b = c.b;
    EXPECT_EQ(SameDrive(a, b), c.want) << c.a << " " << c.b;
    EXPECT_EQ(a, c.aAfter);
    EXPECT_EQ(b, c.bAfter);
  }
}

TEST_F(FileUtilTest, ValidateFileNameTellsTheUserOfForbiddenCharacters) {
  std::string good = "LONGFILENAME.TEXT";
  // A good name comes back cut to eight characters and a three-character extension:
  // "LONGFILENAME.TEXT" becomes "LONGFILE.TEX".
  EXPECT_EQ(ValidateFileName(good), 1);
  EXPECT_EQ(good, "LONGFILE.TEX");

  std::string bad = "A+B";
  BoxAnswerer user({"OK"});
  // A name holding '+' is refused with a single box, and the string is left as typed.
  EXPECT_EQ(ValidateFileName(bad), 0);
  std::vector<BoxSeen> seen = user.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Invalid file name.");
  EXPECT_EQ(bad, "A+B");
}

TEST_F(FileUtilTest, DrawFrameRectOutlinesCornerToCorner) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  RECT all = {0, 0, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The outline is looked for in black, so a black pen is selected first.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));

  // The corners are (2, 3) and (10, 8); the points checked next are the four corners and a point
  // on each edge between them.
  DrawFrameRect(dc, 2, 3, 10, 8);

  const COLORREF black = RGB(0, 0, 0);
  for (POINT p : {POINT{2, 3}, POINT{6, 3}, POINT{10, 3}, POINT{10, 5}, POINT{10, 8}, POINT{5, 8},
                  POINT{2, 8}, POINT{2, 6}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), black) << p.x << "," << p.y;
  // The inside, and one pixel to the right, below and to the left, must stay unblack, so the
  // outline ends exactly at the two corners.
  for (POINT p : {POINT{5, 5}, POINT{11, 3}, POINT{2, 9}, POINT{1, 3}})
    EXPECT_NE(GetPixel(dc, p.x, p.y), black) << p.x << "," << p.y;

  // The old pen and bitmap go back before the bitmap and the DC are deleted, since GDI objects
  // still selected into a DC are not to be deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBmp);
  DeleteObject(bmp);
  DeleteDC(dc);
}

}  // namespace
