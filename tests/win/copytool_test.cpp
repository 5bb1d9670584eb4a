// The Copy tool: twins of dropped tools; and CopyFileToDir, the copy of one
// file into a directory with its refusals and the overwrite question.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/qxf.h"
#include "shell/core/fileutil.h"
#include "shell/core/images.h"
#include "tests/win/smalldisk.h"
#include "tests/win/toolrig.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Bytes that show where a piece went missing or came twice.
std::string Numbered(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; s.size() < n; ++i) s += std::to_string(i) + ",";
  s.resize(n);
  return s;
}

class CopyFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_NE(MakeShell(), nullptr);
    // A long name, so that it has a short one too, with a letter that
    // upper-casing a-z leaves alone.
    docs_ = temp_ / "documents\xe4";
    sub_ = docs_ + "\\SUB";
    CreateDirectoryA(docs_.c_str(), nullptr);
    CreateDirectoryA(sub_.c_str(), nullptr);
    WriteFileText(docs_ + "\\a.txt", "the source text");
  }
  // Copies docs\a.txt, named in lower case, into dir.
  int Copy(std::string dir, bool interactive) {
    std::string source = Lower(docs_ + "\\a.txt");
    return CopyFileToDir(source, dir, interactive);
  }
  std::string docs_, sub_;
};

TEST_F(CopyFileTest, IntoItsOwnDirectoryIsRefusedAndIntoAnotherIsMadeInCapitals) {
  {
    BoxAnswerer answers({"OK"});
    std::string dir = docs_;
    for (char& c : dir) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    std::string source = Lower(docs_ + "\\a.txt");
    EXPECT_EQ(CopyFileToDir(source, dir, false), 0);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("Attempt to copy file onto itself, refused."), std::string::npos);
    EXPECT_EQ(ReadFileText(docs_ + "\\a.txt"), "the source text");
  }
  std::string source = Lower(docs_ + "\\a.txt");
  std::string dir = Lower(sub_);
  ASSERT_EQ(CopyFileToDir(source, dir, true), 1);
  EXPECT_EQ(dir.back(), '\\');
  EXPECT_EQ(dir, [&] {
    std::string u = sub_ + "\\";
    for (char& c : u) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return u;
  }());
  EXPECT_EQ(ReadFileText(sub_ + "\\A.TXT"), "the source text");
  // Named in capitals on the disk.
  WIN32_FIND_DATAA found;
  HANDLE f = FindFirstFileA((sub_ + "\\a.txt").c_str(), &found);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  FindClose(f);
  EXPECT_STREQ(found.cFileName, "A.TXT");
}

TEST_F(CopyFileTest, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysOK) {
  WriteFileText(sub_ + "\\A.TXT", "an older and much longer text than the source");
  {
    BoxAnswerer answers({"Cancel"});
    EXPECT_EQ(Copy(sub_, true), 0);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - copy file");
    EXPECT_NE(seen[0].text.find("File '"), std::string::npos);
    EXPECT_NE(seen[0].text.find("\\SUB\\A.TXT' exists. Overwrite it?"), std::string::npos)
        << seen[0].text;
    EXPECT_EQ(ReadFileText(sub_ + "\\A.TXT"), "an older and much longer text than the source");
  }
  {
    BoxAnswerer answers({"OK"});
    EXPECT_EQ(Copy(sub_, true), 1);
    EXPECT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(ReadFileText(sub_ + "\\A.TXT"), "the source text");
  }
  // Without the user, an existing file is overwritten unasked.
  WriteFileText(sub_ + "\\A.TXT", "stale");
  BoxAnswerer none({"OK"}, GetCurrentProcessId(), 1500);
  EXPECT_EQ(Copy(sub_, false), 1);
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_EQ(ReadFileText(sub_ + "\\A.TXT"), "the source text");
}

TEST_F(CopyFileTest, AnEmptySourceGivesAnEmptyCopyWithTodaysDate) {
  WriteFileText(docs_ + "\\a.txt", "");
  HANDLE h = CreateFileA((docs_ + "\\a.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SYSTEMTIME old{2001, 5, 0, 4, 10, 0, 0, 0};
  FILETIME ft;
  SystemTimeToFileTime(&old, &ft);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
  SetFileAttributesA((docs_ + "\\a.txt").c_str(), FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_EQ(Copy(sub_, true), 1);
  ASSERT_TRUE(Exists(sub_ + "\\A.TXT"));
  EXPECT_EQ(ReadFileText(sub_ + "\\A.TXT"), "");
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA((sub_ + "\\A.TXT").c_str(), GetFileExInfoStandard, &data));
  SYSTEMTIME copied;
  FileTimeToSystemTime(&data.ftLastWriteTime, &copied);
  EXPECT_GT(copied.wYear, 2001);
}

TEST_F(CopyFileTest, AMissingSourceIsToldOnlyWhenInteractive) {
  std::string dir = sub_;
  std::string missing = docs_ + "\\gone.txt";
  {
    BoxAnswerer answers({"OK"});
    EXPECT_EQ(CopyFileToDir(missing, dir, true), 0);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Copy File");
    EXPECT_EQ(seen[0].text, "Cannot open source file '" + missing + "'");
  }
  BoxAnswerer none({"OK"}, GetCurrentProcessId(), 1500);
  EXPECT_EQ(CopyFileToDir(missing, dir, false), 0);
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_FALSE(Exists(sub_ + "\\GONE.TXT"));
}

TEST_F(CopyFileTest, EverySpellingOfTheSourcesOwnDirectoryIsRefusedAndTheFileKept) {
  char shortDocs[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(docs_.c_str(), shortDocs, sizeof shortDocs), 0u);
  std::string slashes = docs_;
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  std::string otherCase = docs_;
  otherCase.back() = '\xc4';
  ASSERT_TRUE(SetCurrentDirectoryA(temp_.path().c_str()));
  struct {
    const char* what;
    std::string dir;
  } cases[] = {
      {"relative", "documents\xe4"}, {"trailing \\.", docs_ + "\\."},
      {"slashes", slashes},          {"short name", shortDocs},
      {"another case", otherCase},   {"up from a sub-directory", sub_ + "\\.."},
  };
  for (const auto& c : cases) {
    BoxAnswerer answers({"OK", "OK"}, GetCurrentProcessId(), 60000);
    EXPECT_EQ(Copy(c.dir, true), 0) << c.what;
    auto seen = answers.SeenWhenReturned();
    ASSERT_FALSE(seen.empty()) << c.what;
    EXPECT_EQ(seen[0].text, "Attempt to copy file onto itself, refused.") << c.what;
    EXPECT_EQ(seen.size(), 1u) << c.what;
    EXPECT_EQ(ReadFileText(docs_ + "\\a.txt"), "the source text") << c.what;
  }
}

// A disk that fills up half way: Abort keeps what was written, Retry after
// room was made finishes the copy byte for byte, Ignore goes on without the
// piece that did not fit.
TEST_F(CopyFileTest, AFullDiskOffersAbortRetryAndIgnore) {
  SmallDisk disk(temp_ / "small", 16);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  const std::string source = docs_ + "\\big.dat";
  const std::string contents = Numbered(10000);
  WriteFileText(source, contents);
  const std::string filler = disk.root() + "FILLER";
  const std::string copy = disk.root() + "BIG.DAT";
  auto copyToDisk = [&](std::vector<std::string> answers, std::vector<BoxWork> work) {
    DeleteFileA(copy.c_str());
    WriteFileText(filler, std::string(12 * 1024, 'f'));  // leaves one page free
    BoxAnswerer boxes(std::move(answers), std::move(work));
    std::string from = source, into = disk.root();
    EXPECT_EQ(CopyFileToDir(from, into, true), 1);
    return boxes.Seen();
  };

  auto seen = copyToDisk({"Abort"}, {});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen");
  EXPECT_EQ(seen[0].text, "No space left on device");
  EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Abort", "Retry", "Ignore"}));
  std::string kept = ReadFileText(copy);
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), contents.size());
  EXPECT_TRUE(kept == contents.substr(0, kept.size()));

  seen = copyToDisk({"Retry", "Retry"}, {nullptr, [&](HWND) { DeleteFileA(filler.c_str()); }});
  EXPECT_EQ(seen.size(), 2u);
  // Not a byte lost nor written twice (compared whole, to keep a failure short).
  EXPECT_TRUE(ReadFileText(copy) == contents) << ReadFileText(copy).size() << " bytes";

  seen = copyToDisk({"Ignore"}, {});
  EXPECT_EQ(seen.size(), 1u);
  kept = ReadFileText(copy);
  EXPECT_LT(kept.size(), contents.size());
  EXPECT_TRUE(kept == contents.substr(0, kept.size()));
  DeleteFileA(copy.c_str());
  DeleteFileA(filler.c_str());
}

// A source whose every read fails: the memory file of a process, which has
// nothing at its first address (a directory or a FIFO cannot be opened for
// update, and root reads any file whatever its permissions). Retry and
// Ignore read again; only Abort ends the copy, which then holds nothing.
TEST_F(CopyFileTest, AReadErrorOffersAbortRetryAndIgnore) {
  std::string source = "Z:\\proc\\self\\mem";
  std::string dir = sub_;
  BoxAnswerer boxes({"Retry", "Ignore", "Abort"});
  EXPECT_EQ(CopyFileToDir(source, dir, true), 1);
  auto seen = boxes.Seen();
  ASSERT_EQ(seen.size(), 3u);
  for (const BoxSeen& box : seen) {
    EXPECT_EQ(box.caption, "Mavlen");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"Abort", "Retry", "Ignore"}));
  }
  EXPECT_TRUE(Exists(sub_ + "\\MEM"));
  EXPECT_EQ(ReadFileText(sub_ + "\\MEM"), "");
}

class CopyToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    copy_ = Make(ToolType::Copy, "Copy", top_, 300, 300);
    ClearState(kModified);
  }
  // Drops the tool on the Copy tool as the user does, and puts it back.
  void DropOnCopy(ToolHandle h) {
    POINT c = Corner(copy_);
    Drag(h, POINT{c.x + 4, c.y + 4});
  }
  // The tools of the desk made since `before`.
  std::vector<ToolHandle> NewTools(const std::vector<ToolHandle>& before) {
    std::vector<ToolHandle> out;
    for (ToolHandle h : Tools().All())
      if (std::find(before.begin(), before.end(), h) == before.end()) out.push_back(h);
    return out;
  }
  DeskId top_ = 0;
  ToolHandle copy_ = 0;
};

TEST_F(CopyToolTest, ADroppedTrashGetsAWorkingTwinInItsDeskWithoutItsPlaceOrRunRectangle) {
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 500, 100);
  Tool* t = LockTool(trash);
  t->runRect = ToolRect{10, 20, 300, 400};
  SetToolText(t->helpFile, "TRASH.HLP");
  std::vector<ToolHandle> before = Tools().All();
  DropOnCopy(trash);
  std::vector<ToolHandle> made = NewTools(before);
  ASSERT_EQ(made.size(), 1u);
  Tool* twin = LockTool(made[0]);
  EXPECT_TRUE(IsType(*twin, ToolType::Trash));
  EXPECT_EQ(twin->name, "Trash");
  EXPECT_EQ(twin->helpFile, "TRASH.HLP");
  EXPECT_EQ(twin->desk, top_);
  EXPECT_EQ(twin->runRect.left, -1);
  EXPECT_EQ(twin->runRect.bottom, -1);
  EXPECT_FALSE(twin->x == 500 && twin->y == 100);
  EXPECT_TRUE(StateIs(kModified));
  // The dropped Trash went back to its place.
  EXPECT_EQ(Corner(trash).x, 500);
  EXPECT_EQ(Corner(trash).y, 100);
  // The twin takes drops as a Trash does.
  Record(ToolType::Trash);
  ToolHandle file = Make(ToolType::File, "doc", top_, 600, 300);
  POINT c = Corner(made[0]);
  Drag(file, POINT{c.x + 4, c.y + 4});
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].target, made[0]);
  EXPECT_EQ(Calls()[0].dropped, file);
}

// Copies of a tool that sits where AutoPlace would start: each lands on a
// free place of its own, wholly on the screen, and none on its original,
// whose window is over the Copy tool while the copy is made.
TEST_F(CopyToolTest, ThreeCopiesLandOnNoOtherToolAndWhollyOnTheScreen) {
  const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
  ToolHandle first = Make(ToolType::Trash, "", top_, -1, -1);
  ToolHandle wide = Make(ToolType::File, "a calculator named at length", top_, -1, -1);
  for (ToolHandle h : {first, wide, first}) DropOnCopy(h);
  std::vector<ToolHandle> all = Tools().All();
  ASSERT_EQ(all.size(), 7u);  // Desk, Copy, the two and three copies
  for (size_t i = 0; i < all.size(); ++i) {
    RECT a = WinRect(all[i]);
    EXPECT_GE(a.left, 0) << i;
    EXPECT_GE(a.top, 0) << i;
    EXPECT_LE(a.right, W) << i;
    EXPECT_LE(a.bottom, H) << i;
    for (size_t j = 0; j < i; ++j) {
      RECT b = WinRect(all[j]);
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &a, &b)) << "tools " << j << " and " << i;
    }
  }
}

TEST_F(CopyToolTest, ADroppedDeskGivesANewEmptyDeskInTheSameParent) {
  DeskId work = MakeDesk("Work", top_, 500, 200);
  Make(ToolType::File, "inside", work, 560, 200);
  std::vector<ToolHandle> before = Tools().All();
  DropOnCopy(DeskToolOf(work));
  std::vector<ToolHandle> made = NewTools(before);
  ASSERT_EQ(made.size(), 1u);
  Tool* twin = LockTool(made[0]);
  ASSERT_TRUE(IsType(*twin, ToolType::Desk));
  EXPECT_NE(twin->desk, work);
  EXPECT_EQ(DeskRelative(twin->desk, DeskRelation::Parent), top_);
  EXPECT_EQ(DeskToolList(twin->desk), std::vector<ToolHandle>{made[0]});
  EXPECT_EQ(DeskToolList(work).size(), 2u);
}

TEST_F(CopyToolTest, ATwinSharesItsImageWhichOutlivesTheOriginal) {
  // Any bitmap the display takes will do: borrow the screen's layout.
  HDC screen = GetDC(nullptr);
  HBITMAP probe = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(nullptr, screen);
  BITMAP bm{};
  GetObjectA(probe, sizeof bm, &bm);
  std::vector<unsigned char> bits(static_cast<size_t>(bm.bmWidthBytes * bm.bmHeight), 0x55);
  DeleteObject(probe);
  QxfHeader h;
  ASSERT_EQ(
      MakeQxfHeader(0, bm.bmWidth, bm.bmHeight, bm.bmWidthBytes, bm.bmPlanes, bm.bmBitsPixel, &h),
      QxfStatus::Ok);
  std::vector<unsigned char> file = BuildQxfFile(h, bits.data());
  WriteFileText(ImagePath("NOTES"), std::string(file.begin(), file.end()));
  ToolHandle original = CreateTool(g_shell.instance, "NOTEPAD.EXE", "notes", nullptr, nullptr,
                                   static_cast<std::uint16_t>(ToolType::File), 0, top_, 500, 300,
                                   -1, -1, -1, -1, 1, "NOTES", nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(LockTool(original)->picture, nullptr);
  std::vector<ToolHandle> before = Tools().All();
  DropOnCopy(original);
  std::vector<ToolHandle> made = NewTools(before);
  ASSERT_EQ(made.size(), 1u);
  HBITMAP shared = static_cast<HBITMAP>(LockTool(made[0])->picture);
  EXPECT_EQ(shared, LockTool(original)->picture);
  DestroyWindow(Win(original));
  DeskRemoveTool(top_, original, true);
  EXPECT_EQ(ImageNameOf(shared), "NOTES");
}

TEST_F(CopyToolTest, OverTheLimitTheCopyIsRefusedAndNothingChanges) {
  ToolHandle file = Make(ToolType::File, "doc", top_, 500, 100);
  while (ToolCount() < 250) Make(ToolType::File, "", top_, 700, 500);
  DropOnCopy(file);
  EXPECT_EQ(ToolCount(), 251);  // the 251st is still made
  ClearState(kModified);
  BoxAnswerer answers({"OK"});
  DropOnCopy(file);
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find("You have over 250 tools."), std::string::npos);
  EXPECT_EQ(ToolCount(), 251);
  EXPECT_FALSE(StateIs(kModified));
}

}  // namespace
