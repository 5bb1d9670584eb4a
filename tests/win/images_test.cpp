// Tool images: .qxf files in the images directory shown on tools, shared
// through the cache and freed with their last tool; damaged and foreign
// files refused as the user is told.
#include "shell/core/images.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/qxf.h"
#include "shell/core/settings.h"
#include "shell/core/toolfile.h"
#include "tests/win/imagerig.h"
#include "tests/win/toolrig.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// GetObjectA fills the whole BITMAP and returns its size only while the handle names a live
// bitmap; once the cache deletes it the call fails, so this tells whether the last release really
// freed it.
bool BitmapAlive(HBITMAP b) {
  BITMAP bm{};
  return GetObjectA(b, sizeof bm, &bm) == sizeof bm;
}

class ImagesTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
  }
  // The file lands at the path ImagePath gives for the name, which is the same path LoadToolImage
  // reports when a file is missing.
  void WriteImage(const std::string& name, const std::string& bytes) {
    WriteFileText(ImagePath(name), bytes);
  }
  // A File tool on the Top desk, running NOTEPAD.EXE with display flags kNoName and kNoDirName and
  // `image` as its picture name. The result is 0 when creation fails, so callers check it before
  // use.
  ToolHandle MakeWithImage(const char* name, const char* image, int x, int y) {
    std::uint16_t display = static_cast<std::uint16_t>(kNoName | kNoDirName);
    return CreateTool(g_shell.instance, "NOTEPAD.EXE", name, nullptr, nullptr,
                      static_cast<std::uint16_t>(ToolType::File), display, top_, x, y, -1, -1, -1,
                      -1, 1, image, nullptr, nullptr, nullptr, nullptr);
  }
  // The window goes first, then the tool leaves Top. The sharing test relies on this removal
  // releasing the tool's image, and the expected 1 is DeskRemoveTool's success value.
  void FreeTool(ToolHandle h) {
    DestroyWindow(Win(h));
    ASSERT_EQ(DeskRemoveTool(top_, h, true), 1);
  }
  DeskId top_ = 0;
};

TEST_F(ImagesTest, AnImageOfTheDisplaysDepthIsShownOnItsTool) {
  WriteImage("RED", FileBytes(DisplayImage(kRed)));
  ToolHandle h = MakeWithImage("red one", "RED", 200, 200);
  ASSERT_NE(h, 0u);
  Tool* t = LockTool(h);
  ASSERT_NE(t->picture, nullptr);
  EXPECT_EQ(ImageNameOf(static_cast<HBITMAP>(t->picture)), "RED");
  // Raised to the top without activation, then painted and drained, so nothing covers the tool's
  // middle pixel and its paint is finished before GetPixel reads the screen.
  SetWindowPos(Win(h), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  UpdateWindow(Win(h));
  DrainMessages();
  RECT r = WinRect(h);
  HDC dc = GetDC(nullptr);
  COLORREF middle = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(middle, kRed);
}

TEST_F(ImagesTest, ToolsNamingOneImageShareOneBitmapReadOnceAndFreedWithTheLast) {
  WriteImage("SHARED", FileBytes(DisplayImage(kRed)));
  ToolHandle a = MakeWithImage("a", "SHARED", 100, 300);
  // The file is gone: the second tool can only have the first one's read.
  ASSERT_TRUE(DeleteFileA(ImagePath("SHARED").c_str()));
  ToolHandle b = MakeWithImage("b", "SHARED", 200, 300);
  HBITMAP bitmap = static_cast<HBITMAP>(LockTool(a)->picture);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(LockTool(b)->picture, bitmap);
  // Both tools hold one cache entry; had the second tool read the file again, the deleted file
  // would have left it with no picture.
  EXPECT_EQ(CachedImageCount(), 1);

  // After the first tool goes the bitmap still lives and keeps its name. After the second it is
  // deleted, its name lookup gives an empty string and the cache is empty.
  FreeTool(a);
  EXPECT_TRUE(BitmapAlive(bitmap));
  EXPECT_EQ(ImageNameOf(bitmap), "SHARED");
  FreeTool(b);
  EXPECT_FALSE(BitmapAlive(bitmap));
  EXPECT_EQ(ImageNameOf(bitmap), "");
  EXPECT_EQ(CachedImageCount(), 0);
}

// "Word" and "WORD" are two entries because names compare exactly. "WORDPERFECT" is cut to
// "WORDPERF", so loading "WORDPERF" returns the same handle, which leaves three entries with `cut`
// held twice.
TEST_F(ImagesTest, NamesAreExactAndLongOnesAreTakenByTheirFirstEight) {
  WriteImage("Word", FileBytes(DisplayImage(kRed)));
  WriteImage("WORDPERF", FileBytes(DisplayImage(kRed)));
  HBITMAP word = LoadToolImage("Word");
  HBITMAP upper = LoadToolImage("WORD");
  ASSERT_NE(word, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(word, upper);
  EXPECT_EQ(ImageNameOf(word), "Word");
  EXPECT_EQ(ImageNameOf(upper), "WORD");
  HBITMAP cut = LoadToolImage("WORDPERFECT");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(ImageNameOf(cut), "WORDPERF");
  EXPECT_EQ(LoadToolImage("WORDPERF"), cut);
  EXPECT_EQ(CachedImageCount(), 3);
  // `cut` is released twice because it was loaded twice; only then does the count fall to 0.
  for (HBITMAP b : {word, upper, cut, cut}) ReleaseToolImage(b);
  EXPECT_EQ(CachedImageCount(), 0);
}

TEST_F(ImagesTest, AToolsImageNameSurvivesASaveAndALoad) {
  WriteImage("RED", FileBytes(DisplayImage(kRed)));
  ASSERT_NE(MakeWithImage("red one", "RED", 200, 200), 0u);
  ASSERT_EQ(SaveTools(), 1);
  // The saved tools file carries the image name between " , " separators.
  EXPECT_NE(ReadFileText(GetToolDir() + "\\mavlen.tul").find(" , RED , "), std::string::npos);
  // Every window, tool and desk is dropped before the reload; a cache count of 0 shows the images
  // went with their tools, so the reload must read RED afresh.
  for (ToolHandle h : Tools().All()) DestroyWindow(Win(h));
  Tools().Clear();
  ResetDesks();
  EXPECT_EQ(CachedImageCount(), 0);
  ASSERT_EQ(LoadTools(g_shell.instance), 1);
  Tool* loaded = nullptr;
  for (ToolHandle h : Tools().All())
    if (LockTool(h)->name == "red one") loaded = LockTool(h);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(ImageNameOf(static_cast<HBITMAP>(loaded->picture)), "RED");
}

// Files no bitmap may be made of; each is told with message 1024 and gives
// the tool its built-in picture.
TEST_F(ImagesTest, BadAndForeignFilesAreReportedAndTheToolKeepsItsBuiltInPicture) {
  // MONO's 128 bytes of bits plus its header make the 144-byte file asserted below. HUGE's header
  // is followed by 70000 zero bytes. CUT lacks its last byte, HEADER keeps only the first ten
  // bytes, and EMPTY has none.
  ImageFile good = DisplayImage(kRed);
  std::string whole = FileBytes(good);
  QxfHeader mono{0, 0, 32, 32, 4, 1, 1, 0};
  QxfHeader huge{0, 0, 2048, 256, 256, 1, 1, 0};
  std::vector<unsigned char> monoBits(128, 0xAA);
  std::string monoFile = FileBytes({mono, monoBits});
  unsigned char hugeHeader[kQxfHeaderSize];
  EncodeQxfHeader(huge, hugeHeader);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"MONO", monoFile},  // 144 bytes, one plane of one bit
      {"HUGE", std::string(reinterpret_cast<char*>(hugeHeader), kQxfHeaderSize) +
                   std::string(70000, '\0')},  // 65536 bytes of bits
      {"CUT", whole.substr(0, whole.size() - 1)},
      {"HEADER", whole.substr(0, 10)},
      {"EMPTY", std::string()},
  };
  // This guards that MONO is refused for its format and not because the file came out short.
  ASSERT_EQ(monoFile.size(), 144u);
  for (const Case& c : cases) {
    WriteImage(c.name, c.bytes);
    // Presses OK on each box and records it, fresh for each case, so exactly one box must come
    // from making the tool.
    BoxAnswerer answers({"OK"});
    ToolHandle h = MakeWithImage(c.name, c.name, 300, 100);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].caption, "Mavlen - Error") << c.name;
    EXPECT_NE(seen[0].text.find("Cannot display Mavlen image file."), std::string::npos) << c.name;
    ASSERT_NE(h, 0u) << c.name;
    EXPECT_EQ(LockTool(h)->picture, nullptr) << c.name;
    // Quietly refused where the caller asked for no messages.
    BoxAnswerer none({"OK"}, GetCurrentProcessId(), 1500);
    EXPECT_EQ(ReadImageFile(ImagePath(c.name), false), nullptr) << c.name;
    EXPECT_TRUE(none.Seen().empty()) << c.name;
  }
  // No refused file leaves an entry in the cache.
  EXPECT_EQ(CachedImageCount(), 0);
}

TEST_F(ImagesTest, AMissingFileIsToldByItsPathAndADeviceNameIsRefusedSilently) {
  {
    BoxAnswerer answers({"OK"});
    EXPECT_EQ(LoadToolImage("NOSUCH"), nullptr);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - ERROR");
    // The text names the full path the loader tried, quoted.
    EXPECT_EQ(seen[0].text, "Cannot load bitmap file \"" + ImagePath("NOSUCH") + "\".");
  }
  BoxAnswerer none({"OK"}, GetCurrentProcessId(), 1500);
  // CON is a device name. It yields no bitmap and no box, both by name through LoadToolImage and
  // as a full path with messages asked for, and it leaves nothing cached.
  EXPECT_EQ(LoadToolImage("CON"), nullptr);
  EXPECT_EQ(ReadImageFile("C:\\CON.QXF", true), nullptr);
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_EQ(CachedImageCount(), 0);
}

}  // namespace
