// User tools show the icon of the program they run: a program's own, and
// for a document the program its type opens with; a built-in picture the
// user chose, or the setting off, keeps the built-in picture.
#include "shell/core/progicon.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "shell/core/settings.h"
#include "tests/win/toolrig.h"

namespace {

class ProgramIconTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    WritePrivateProfileStringA("Mavlen", "ProgramIcons", "1", ini_.c_str());
    ReadFlags();  // the shell's settings read again, as at a start
    top_ = MakeDesk("Top", 1, 10, 10);
  }
  ToolHandle UserTool(const std::string& program, int picture, int x) {
    ToolHandle h = CreateTool(g_shell.instance, program.c_str(), "Prog", nullptr, nullptr,
                              static_cast<std::uint16_t>(ToolType::File),
                              WithPictureIndex(0, picture), top_, x, 200, -1, -1, -1, -1, 1,
                              nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, 0u);
    return h;
  }
  // The picture area of a tool as painted on the screen.
  static std::vector<COLORREF> PicturePixels(HWND w, RECT* areaOut = nullptr) {
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT c{};
    GetClientRect(w, &c);
    RECT area{c.left, c.top + g_shell.nameFont.height, c.right - 2, c.bottom - 2};
    if (areaOut) *areaOut = area;
    HDC dc = GetDC(w);
    std::vector<COLORREF> pixels;
    for (int y = area.top + 1; y < area.bottom - 1; ++y)
      for (int x = area.left + 1; x < area.right - 1; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(w, dc);
    return pixels;
  }
  // The program's icon drawn alone on white in an area of that size, as a
  // reference made without the shell.
  static std::vector<COLORREF> IconPixels(const char* program, const RECT& area) {
    HICON large = nullptr;
    EXPECT_EQ(ExtractIconExA(program, 0, &large, nullptr, 1), 1u) << program;
    int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, width, height};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int side = std::min(width, height);
    DrawIconEx(mem, (width - side) / 2, (height - side) / 2, large, side, side, 0, nullptr,
               DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 1; y < height - 1; ++y)
      for (int x = 1; x < width - 1; ++x) pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DestroyIcon(large);
    return pixels;
  }
  DeskId top_ = 0;
};

TEST_F(ProgramIconTest, AProgramsToolShowsItsIconAndAChosenPictureWins) {
  HWND program = Win(UserTool(MAVLEN_EXE, 2, 100));
  RECT area{};
  std::vector<COLORREF> shown = PicturePixels(program, &area);
  std::vector<COLORREF> icon = IconPixels(MAVLEN_EXE, area);
  ASSERT_EQ(shown.size(), icon.size());
  EXPECT_EQ(shown, icon) << "the tool does not show its program's icon";

  // Another built-in picture, chosen in the tool's options, stays.
  HWND chosen = Win(UserTool(MAVLEN_EXE, 5, 300));
  EXPECT_NE(PicturePixels(chosen), icon);

  // With the setting off, the built-in picture of a program comes back.
  WritePrivateProfileStringA("Mavlen", "ProgramIcons", "0", ini_.c_str());
  ReadFlags();
  EXPECT_NE(PicturePixels(program), icon);
}

TEST_F(ProgramIconTest, ADocumentsToolShowsTheIconOfTheProgramItsTypeOpensWith) {
  std::string viewer = MAVLEN_EXE;
  WritePrivateProfileStringA("extensions", "mvi", (viewer + " ^.mvi").c_str(), ini_.c_str());
  std::string document = temp_ / "NOTES.MVI";
  WriteFileText(document, "text");
  HWND doc = Win(UserTool(document, 0, 100));
  RECT area{};
  std::vector<COLORREF> shown = PicturePixels(doc, &area);
  EXPECT_EQ(shown, IconPixels(MAVLEN_EXE, area));

  // A type nothing opens keeps the document picture.
  std::string other = temp_ / "NOTES.QQZ";
  WriteFileText(other, "text");
  HWND plain = Win(UserTool(other, 0, 300));
  EXPECT_NE(PicturePixels(plain), IconPixels(MAVLEN_EXE, area));
}

}  // namespace
