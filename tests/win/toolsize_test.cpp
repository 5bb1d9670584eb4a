// Tool window sizes, automatic placement, and a picture of a few tools.
#include "shell/core/toolsize.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/app/mainwnd.h"
#include "shell/core/placement.h"
#include "shell/resources/resource.h"
#include "tests/win/toolrig.h"

namespace {

class ToolSizeTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 0, 0);
  }
  static int TextWidth(const TextFont& font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font.font);
    SIZE s{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return s.cx;
  }
  static SIZE WindowSize(ToolHandle h) {
    RECT r = WinRect(h);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  DeskId top_ = 0;
};

TEST_F(ToolSizeTest, WindowsAreAsLargeAsPictureAndLabelNeed) {
  ASSERT_GT(g_shell.nameFont.height, 0);
  const int font = g_shell.nameFont.height;
  std::uint16_t imageOnly = kNoName | kNoDirName;
  ToolHandle named = Make(ToolType::File, "a rather long name", top_, 100, 100);
  ToolHandle empty = Make(ToolType::File, "", top_, 200, 100);
  ToolHandle noIcon = Make(ToolType::File, "label", top_, 300, 100, kNoIcon);
  ToolHandle dir =
      Make(ToolType::Dir, "Dir", top_, 400, 100, WithPictureIndex(0, 4), "C:\\WINDOWS\\SYSTEM");
  int nameW = TextWidth(g_shell.nameFont, "a rather long name");
  EXPECT_EQ(WindowSize(named).cx, std::max(nameW + 2, 32) + 2);
  EXPECT_EQ(WindowSize(named).cy, 32 + font + 2);
  EXPECT_EQ(WindowSize(empty).cx, 34);
  EXPECT_EQ(WindowSize(noIcon).cy, font + 2);
  int dirW = TextWidth(g_shell.dirFont, "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(WindowSize(dir).cx, std::max(dirW + 2, 32) + 2);
  EXPECT_EQ(WindowSize(dir).cy, 32 + g_shell.dirFont.height + 2);

  g_shell.toolExtraSize = 8;
  ToolHandle picture = Make(ToolType::File, "hidden name", top_, 500, 100, imageOnly);
  EXPECT_EQ(WindowSize(picture).cx, 42);
  EXPECT_EQ(WindowSize(picture).cy, 42);

  // A new size applies on the next layout.
  g_shell.toolSize = 48;
  RelayoutTool(*LockTool(named));
  EXPECT_EQ(WindowSize(named).cy, 48 + font + 2);
  EXPECT_EQ(Corner(named).x, 100);
}

TEST_F(ToolSizeTest, NewToolsFillTheGridFromTheTopRightCorner) {
  const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
  const int font = g_shell.nameFont.height;
  const int cellW = 32 + 6, cellH = 32 + 6 + font;
  auto snap = [](int v, int cell) {
    return v % cell > cell / 2 ? v - v % cell + cell : v - v % cell;
  };
  // The top desk's Desk tool stands at (0, 0), far from the corner.
  ToolHandle first = Make(ToolType::Trash, "", top_, -1, -1);
  // Snapped to the grid, but never beyond the screen's edge.
  int x0 = std::min(snap(W - 34, cellW), W - 34);
  EXPECT_EQ(LockTool(first)->x, x0);
  EXPECT_EQ(LockTool(first)->y, 0);
  EXPECT_EQ(Corner(first).x, x0);
  ToolHandle second = Make(ToolType::Trash, "", top_, -1, -1);
  EXPECT_EQ(LockTool(second)->x, x0);
  EXPECT_EQ(LockTool(second)->y, cellH);
  // Fill the rest of the column: rows while below H - cellH.
  int rows = 0;
  for (int y = 0; y < H - cellH; y += cellH) ++rows;
  for (int i = 2; i < rows; ++i) Make(ToolType::Trash, "", top_, -1, -1);
  ToolHandle next = Make(ToolType::Trash, "", top_, -1, -1);
  // The next column is the grid's, left of the grid column the first one
  // was pulled out of.
  EXPECT_EQ(LockTool(next)->x, snap(W - 34, cellW) - cellW);
  EXPECT_EQ(LockTool(next)->y, 0);
  // The example's screen, when the run has one (tests/e2e/placement640_e2e.sh).
  if (const char* want = std::getenv("MAVLEN_EXPECT_SCREEN")) {
    ASSERT_STREQ(want, "640x480");
    EXPECT_EQ(W, 640);
    EXPECT_EQ(H, 480);
    EXPECT_EQ(x0, 606);  // 608 on the grid would cut the tool off
    std::printf("screen %dx%d, name font %d: cell 38 x %d, rows %d\n", W, H, font, cellH, rows);
  }
}

TEST_F(ToolSizeTest, HiddenToolsKeepTheirCells) {
  ToolHandle hidden = Make(ToolType::Trash, "", top_, -1, -1, kHidden | WithPictureIndex(0, 1));
  ToolHandle shown = Make(ToolType::Trash, "", top_, -1, -1);
  EXPECT_EQ(LockTool(shown)->x, LockTool(hidden)->x);
  EXPECT_GT(LockTool(shown)->y, LockTool(hidden)->y);
}

TEST_F(ToolSizeTest, ArrangeMovesEveryToolInDeskOrder) {
  DeskId sub = MakeDesk("Sub", top_, 300, 300);
  ToolHandle a = Make(ToolType::File, "", top_, 40, 200);
  ToolHandle b = Make(ToolType::File, "", sub, 120, 300);
  ClearState(kModified);
  ArrangeTools();
  const int W = GetSystemMetrics(SM_CXSCREEN);
  const int cellW = 38, cellH = 38 + g_shell.nameFont.height;
  int x0 =
      (W - 34) % cellW > cellW / 2 ? W - 34 - (W - 34) % cellW + cellW : W - 34 - (W - 34) % cellW;
  x0 = std::min(x0, W - 34);
  // Desk order: a, the top Desk tool, then the sub-desk's b and its Desk tool.
  ToolHandle order[] = {a, DeskToolOf(top_), b, DeskToolOf(sub)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(LockTool(order[i])->x, x0) << i;
    EXPECT_EQ(LockTool(order[i])->y, i * cellH) << i;
    EXPECT_EQ(Corner(order[i]).y, i * cellH) << i;
  }
  EXPECT_TRUE(StateIs(kModified));
}

// A tool that shows too little of itself comes back wholly onto the screen:
// let go almost off it, or found off it when the screen changes; the rest
// stay where the user put them.
TEST_F(ToolSizeTest, ToolsOffTheScreenComeBackOnIt) {
  const int W = GetSystemMetrics(SM_CXSCREEN);
  ToolHandle edge = Make(ToolType::File, "", top_, 200, 200);
  Drag(edge, POINT{W - 20, 200});  // 20 of its 34 pixels still show
  EXPECT_EQ(Corner(edge).x, W - 20);
  Drag(edge, POINT{W - 4, 300});
  EXPECT_EQ(Corner(edge).x, W - 34);
  EXPECT_EQ(Corner(edge).y, 300);
  EXPECT_EQ(LockTool(edge)->x, W - 34);

  ToolHandle away = Make(ToolType::File, "", top_, 3000, 100);
  ToolHandle kept = Make(ToolType::File, "", top_, -20, 400);
  ClearState(kModified);
  SendMessageA(g_shell.mainWindow, WM_DISPLAYCHANGE, 32, MAKELPARAM(W, 768));
  EXPECT_EQ(Corner(away).x, W - 34);
  EXPECT_EQ(Corner(away).y, 100);
  EXPECT_EQ(LockTool(away)->x, W - 34);
  EXPECT_EQ(Corner(kept).x, -20);
  EXPECT_TRUE(StateIs(kModified));
}

// "Arrange Tools" in the main window's system menu lines the tools up.
TEST_F(ToolSizeTest, ArrangeToolsIsInTheSystemMenu) {
  HMENU menu = GetSystemMenu(g_shell.mainWindow, FALSE);
  char text[64] = "";
  ASSERT_GT(GetMenuStringA(menu, IDM_SYS_ARRANGE, text, sizeof text, MF_BYCOMMAND), 0);
  EXPECT_STREQ(text, "&Arrange Tools");
  ToolHandle a = Make(ToolType::File, "", top_, 40, 200);
  SendMessageA(g_shell.mainWindow, WM_SYSCOMMAND, IDM_SYS_ARRANGE, 0);
  EXPECT_NE(Corner(a).x, 40);
}

// A handful of tools of different kinds, names and sizes, kept as a picture
// for the README.
TEST_F(ToolSizeTest, Screenshot) {
  // The desktop behind the tools, in the colour users know.
  WNDCLASSA c{};
  c.lpfnWndProc = DefWindowProcA;
  c.hInstance = g_shell.instance;
  c.hbrBackground = CreateSolidBrush(RGB(0, 128, 128));
  c.lpszClassName = "ToolShotBackdrop";
  RegisterClassA(&c);
  HWND backdrop = CreateWindowExA(0, c.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200,
                                  nullptr, nullptr, g_shell.instance, nullptr);
  UpdateWindow(backdrop);
  Make(ToolType::Trash, "Trash", top_, 40, 30);
  Make(ToolType::Help, "Help", top_, 90, 30);
  Make(ToolType::File, "write", top_, 140, 30, WithPictureIndex(0, 30));
  Make(ToolType::File, "a long tool name", top_, 190, 30, WithPictureIndex(0, 2));
  Make(ToolType::Dir, "Dir", top_, 40, 110, WithPictureIndex(0, 4), "C:\\WINDOWS");
  Make(ToolType::File, "no picture", top_, 160, 110, kNoIcon);
  Make(ToolType::Hide, "", top_, 260, 110, kNoName | kNoDirName | WithPictureIndex(0, 6));
  MakeDesk("Projects", top_, 310, 110);
  SetWindowPos(backdrop, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (ToolHandle h : Tools().All()) {
    SetWindowPos(Win(h), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(Win(h));
  }
  DrainMessages();
  Sleep(300);
  // Every tool painted its frame: the pixel inside the outer frame's
  // bottom right corner is black.
  HDC dc = GetDC(nullptr);
  for (ToolHandle t : Tools().All()) {
    RECT r;
    GetWindowRect(WindowOf(*LockTool(t)), &r);
    EXPECT_EQ(GetPixel(dc, r.right - 1, r.bottom - 1), RGB(0, 0, 0)) << LockTool(t)->name;
  }
  ReleaseDC(nullptr, dc);
  // The picture, for a person to look at, when the run keeps artifacts.
  const char* dir = std::getenv("MAVLEN_ARTIFACTS");
  if (dir) {
    // Only the tools' part of the screen.
    HDC screen = GetDC(nullptr);
    const int w = 400, h = 200;
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFOHEADER bi{sizeof bi, w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::string bits(static_cast<size_t>(((w * 3 + 3) & ~3) * h), '\0');
    GetDIBits(mem, bmp, 0, h, &bits[0], reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi + bits.size()), 0, 0,
                        sizeof fh + sizeof bi};
    std::string file(reinterpret_cast<char*>(&fh), sizeof fh);
    file.append(reinterpret_cast<char*>(&bi), sizeof bi);
    file += bits;
    std::string path = std::string(dir);
    for (char& c : path)
      if (c == '/') c = '\\';
    WriteFileText("Z:" + path + "\\tools.bmp", file);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
  }
  DestroyWindow(backdrop);
}

}  // namespace
