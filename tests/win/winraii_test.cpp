// The owners of platform handles and the small helpers beside them: each
// owner holds what it took for its scope and gives it back at the end, on
// whichever way the scope is left.
#include "common/winraii.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "common/winutil.h"
#include "tests/win/winrig.h"

namespace {

// A plain top-level window of the test's own, destroyed with the fixture.
class OwnerTest : public ::testing::Test {
 protected:
  // SetUp makes a visible top-level STATIC window, so the DCs, the painting and the clipboard in
  // these tests have a real window to belong to.
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "owners", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200,
                              120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // The window is destroyed only if it was made; a failed assertion in SetUp leaves window_
    // null.
    if (window_) DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

// A released window DC belongs to no window any more.
TEST_F(OwnerTest, WindowDCsBelongToTheWindowForTheirScopeOnly) {
  // The raw handles outlive the owners' scope, so the test can ask afterward whether each DC still
  // belongs to the window.
  HDC client = nullptr, whole = nullptr;
  {
    WindowDC c(window_);
    WholeWindowDC w(window_);
    client = c.get();
    whole = w.get();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(WindowFromDC(client), window_);
    EXPECT_EQ(WindowFromDC(whole), window_);
    // The whole-window DC starts at the frame, the client DC inside it.
    POINT c0{}, w0{};
    // GetDCOrgEx gives each DC's origin in screen coordinates, which is why it is compared with
    // the screen rectangle from GetWindowRect.
    GetDCOrgEx(client, &c0);
    GetDCOrgEx(whole, &w0);
    RECT frame;
    GetWindowRect(window_, &frame);
    EXPECT_EQ(w0.x, frame.left);
    EXPECT_EQ(w0.y, frame.top);
    // The client area's origin lies below the frame's top, under the caption of the overlapped
    // window.
    EXPECT_GT(c0.y, w0.y);
  }
  // A null answer here shows that each owner released its DC when the scope ended.
  EXPECT_EQ(WindowFromDC(client), nullptr);
  EXPECT_EQ(WindowFromDC(whole), nullptr);
}

TEST_F(OwnerTest, PaintDCValidatesTheWindowAndNamesTheArea) {
  // Painting out what creation left invalid first leaves only the rectangle invalidated next, so
  // area() should report exactly 5,6 to 30,40.
  UpdateWindow(window_);
  RECT part{5, 6, 30, 40};
  InvalidateRect(window_, &part, FALSE);
  HDC dc = nullptr;
  {
    PaintDC paint(window_);
    dc = paint.get();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), window_);
    EXPECT_EQ(paint.area().left, 5);
    EXPECT_EQ(paint.area().bottom, 40);
  }
  // GetUpdateRect returns false on an empty update region: ending the paint validated the
  // rectangle.
  EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
  EXPECT_EQ(WindowFromDC(dc), nullptr);
}

// The objects a DC had come back, and what was made for the scope is gone.
TEST_F(OwnerTest, GdiOwnersSelectIntoTheirDCAndPutBackWhatWasThere) {
  // A WindowDC of no window is the screen's DC, which the memory DC is made compatible with.
  WindowDC screen(nullptr);
  HDC memory = nullptr;
  HGDIOBJ made = nullptr, brush = nullptr, pen = nullptr;
  {
    MemoryDC mem(screen.get());
    memory = mem.get();
    ASSERT_NE(memory, nullptr);
    // The memory DC's first brush and pen are noted before anything is selected, so the end of the
    // inner scope can be checked against them.
    HGDIOBJ firstBrush = GetCurrentObject(memory, OBJ_BRUSH);
    HGDIOBJ firstPen = GetCurrentObject(memory, OBJ_PEN);
    {
      GdiObject owned(CreateSolidBrush(RGB(1, 2, 3)));
      brush = owned.get();
      // Selected puts in a brush it does not own; being declared after owned, it is destroyed
      // first, so the brush is taken out of the DC before it is deleted.
      Selected chosen(memory, owned.get());
      ASSERT_TRUE(chosen.ok());
      EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), brush);
      // MadeSelected takes a newly made pen, selects it, and at its end puts the old pen back and
      // deletes the new one, as the checks after the scope show.
      MadeSelected drawn(memory, CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
      ASSERT_TRUE(drawn.ok());
      pen = GetCurrentObject(memory, OBJ_PEN);
      EXPECT_NE(pen, firstPen);
      EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
      made = pen;
    }
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), firstBrush);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PEN), firstPen);
    // GetObjectType answers 0 for a handle that no longer names an object, so both the brush and
    // the made pen are gone.
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(GetObjectType(made), 0u);
  }
  EXPECT_EQ(GetObjectType(memory), 0u);
  // Nothing to select into, or nothing to select: no selection, no harm.
  Selected none(nullptr, GetStockObject(BLACK_BRUSH));
  // With no DC nothing is selected, and ok() reports false.
  EXPECT_FALSE(none.ok());
  MadeSelected nothing(screen.get(), nullptr);
  EXPECT_FALSE(nothing.ok());
}

TEST_F(OwnerTest, WaitCursorShowsTheHourglassForItsScope) {
  // The cursor is set to a known one, so the check after the scope has something to expect back.
  HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  SetCursor(arrow);
  {
    WaitCursor wait;
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  }
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(OwnerTest, ClipboardOpenHoldsTheClipboardForItsScope) {
  {
    ClipboardOpen clip(window_, 500);
    ASSERT_TRUE(clip.ok());
    EXPECT_EQ(GetOpenClipboardWindow(), window_);
  }
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  // Close releases the clipboard before the owner is destroyed; the check after it shows that
  // nothing is open any more.
  ClipboardOpen early(window_);
  ASSERT_TRUE(early.ok());
  early.Close();
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST(Owners, GlobalBlockIsZeroedAndLockedWhileItLives) {
  GlobalBlock block(64);
  ASSERT_NE(block.data(), nullptr);
  unsigned char zero[64] = {};
  EXPECT_EQ(std::memcmp(block.data(), zero, sizeof zero), 0);
  // GlobalHandle finds the block's handle from its data pointer; a lock count of 1 shows the block
  // stays locked while owned, and its size may be rounded up past 64.
  HGLOBAL handle = GlobalHandle(block.data());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);
  EXPECT_GE(GlobalSize(handle), 64u);
}

// A file opened without sharing can be opened again once its owner is gone.
TEST(Owners, FileClosesItsHandleAtTheEndOrWhenToldSooner) {
  TempDir temp;
  const std::string path = temp / "held.txt";
  WriteFileText(path, "x");
  // A share mode of 0 means any second open fails while a handle is held.
  auto open = [&] {
    return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  };
  {
    File held(open());
    ASSERT_TRUE(held.valid());
    File second(open());
    EXPECT_FALSE(second.valid());
  }
  // This open succeeds only because held's destructor closed its handle.
  File later(open());
  ASSERT_TRUE(later.valid());
  later.Close();
  EXPECT_FALSE(later.valid());
  File again(open());
  EXPECT_TRUE(again.valid());
  // Both failure values of a handle, INVALID_HANDLE_VALUE and null, count as not valid.
  EXPECT_FALSE(File(INVALID_HANDLE_VALUE).valid());
  EXPECT_FALSE(File(nullptr).valid());
}

TEST(Owners, FindHandleEndsItsSearch) {
  TempDir temp;
  WriteFileText(temp / "a.txt", "a");
  WriteFileText(temp / "b.txt", "b");
  WIN32_FIND_DATAA fd;
  HANDLE raw = nullptr;
  {
    FindHandle find(FindFirstFileA((temp / "*.txt").c_str(), &fd));
    ASSERT_TRUE(find);
    raw = find.get();
  }
  // Clearing the last error first means ERROR_INVALID_HANDLE can only come from this call on the
  // ended search.
  SetLastError(0);
  EXPECT_FALSE(FindNextFileA(raw, &fd));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // When nothing matches, FindFirstFileA fails, and the owner tests false.
  FindHandle none(FindFirstFileA((temp / "*.none").c_str(), &fd));
  EXPECT_FALSE(none);
}

TEST(Owners, StdioFileClosesItsStream) {
  TempDir temp;
  const std::string path = temp / "stream.txt";
  {
    StdioFile f(std::fopen(path.c_str(), "wb"));
    ASSERT_TRUE(f);
    std::fputs("kept", f.get());
  }
  // Written out by the close, and no longer held.
  EXPECT_EQ(ReadFileText(path), "kept");
  // The deletion succeeds, which shows the stream's file is no longer open.
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

// --- the small helpers ---------------------------------------------------------

TEST_F(OwnerTest, ClassNamesAreComparedWhole) {
  // The system spells the STATIC class "Static", and that spelling is what ClassNameOf returns.
  EXPECT_EQ(ClassNameOf(window_), "Static");
  EXPECT_TRUE(HasClass(window_, "Static"));
  // A name that only begins like the class, or that the class only begins
  // like, is another class.
  EXPECT_FALSE(HasClass(window_, "Stat"));
  EXPECT_FALSE(HasClass(window_, "StaticX"));
  EXPECT_EQ(ClassNameOf(nullptr), "");
  // A null window has no class, so even an empty name does not match it.
  EXPECT_FALSE(HasClass(nullptr, ""));
}

TEST_F(OwnerTest, DialogTextIsCutAtItsLimit) {
  // The child's HMENU is its control id, 7, which DialogText looks up under window_.
  HWND edit = CreateWindowExA(0, "EDIT", "abcdefgh", WS_CHILD, 0, 0, 50, 20, window_,
                              reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(DialogText(window_, 7), "abcdefgh");
  EXPECT_EQ(DialogText(window_, 7, 3), "abc");
  EXPECT_EQ(DialogText(window_, 7, 0), "");
  // No control has id 8, so the text is empty.
  EXPECT_EQ(DialogText(window_, 8), "");
}

TEST(Helpers, PathQuestionsTellFilesFromDirectories) {
  TempDir temp;
  const std::string file = temp / "f.dat", dir = temp / "d", missing = temp / "none";
  WriteFileText(file, std::string(1234, 'z'));
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
  // Each case gives the three answers expected for its path; the missing path answers no to all
  // three.
  struct Case {
    std::string path;
    bool exists, directory, isFile;
  } cases[] = {{file, true, false, true}, {dir, true, true, false}, {missing, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathExists(c.path), c.exists);
    EXPECT_EQ(IsDirectoryPath(c.path), c.directory);
    EXPECT_EQ(IsFilePath(c.path), c.isFile);
  }
  EXPECT_EQ(FileSizeOf(file), 1234);
  EXPECT_EQ(FileSizeOf(missing), -1);
  // A directory has no file size and answers -1, as a missing path does.
  EXPECT_EQ(FileSizeOf(dir), -1);
  File open(
      CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(open.valid());
  // The handle overload reads the same size from an open file.
  EXPECT_EQ(FileSizeOf(open.get()), 1234);
  EXPECT_EQ(FileSizeOf(INVALID_HANDLE_VALUE), -1);
}

}  // namespace
