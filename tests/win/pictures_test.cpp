// The built-in pictures as the shell finds them: by the names in its string
// table, each a 32 x 32 bitmap of its own, and the cursors and icon beside
// them. The contact sheet test draws them all in a window on the screen and
// keeps a screenshot of it (pictures.bmp in $MAVLEN_ARTIFACTS).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/resources/resource.h"
#include "tests/win/winrig.h"

namespace {

// Exactly the names users pick pictures by, in index order.
const char* const kBasicNames[] = {"Desk", "Trash", "Help",  "Notes", "Dir", "Copy",
                                   "Hide", "Opt",   nullptr, "Size",  "Tree"};
// Must list the user names in the same order as the IDS_USER_PICTURES string entries, because the
// name test compares them index by index.
const char* const kUserNames[USER_PICTURE_COUNT] = {
    "File",     "Args",    "Program",  "Chart",    "Clock",      "Firework", "Games",   "Grid",
    "Idea",     "Mail",    "Music",    "Notepad",  "Pen",        "Phone",    "Printer", "Rolodex",
    "Sheet",    "Shell",   "Stock",    "Timeline", "Typography", "Terminal", "Globe",   "Map",
    "AndGate",  "Model",   "Pour",     "Brush",    "Pencil",     "Palette",  "Write",   "Invision",
    "Calc",     "Msdos",   "Clipbrd",  "Lotus",    "PageMaker",  "Excel",    "Fileorg", "Cardfile",
    "Compress", "Browser", "Actor",    "Dict",     "Pbrush",     "Cabinet",  "Ami",     "Corel",
    "Designer", "JetForm", "Calendar", "TelPoles", "Moon",       "Slick-O",  "Floppy",  "WinWord"};

// id is the string resource the name was loaded from, and name is the text passed to LoadBitmapA
// as the resource name.
struct Picture {
  int id;
  std::string name;
};

// LoadStringA returns the number of characters it copied, and 0 when no string has that id, so a
// missing entry comes back as an empty string rather than failing.
std::string LoadText(int id) {
  char buf[384] = {};
  int n = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), buf, sizeof buf);
  return std::string(buf, static_cast<size_t>(n));
}

// Every picture the string table names, basic tools first.
std::vector<Picture> NamedPictures() {
  std::vector<Picture> out;
  // The 11 basic slots include one with no string (the nullptr in kBasicNames), and the empty-name
  // check drops it, so only 10 basic pictures are kept.
  for (int i = 0; i < 11; ++i) {
    std::string name = LoadText(IDS_BASIC_PICTURES + i);
    if (!name.empty()) out.push_back({IDS_BASIC_PICTURES + i, name});
  }
  for (int i = 0; i < USER_PICTURE_COUNT; ++i)
    out.push_back({IDS_USER_PICTURES + i, LoadText(IDS_USER_PICTURES + i)});
  return out;
}

// unique_ptr skips the deleter for a null handle, so a failed LoadBitmapA is never passed to
// DeleteObject.
struct BitmapDeleter {
  void operator()(HBITMAP b) const { DeleteObject(b); }
};
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

Bitmap LoadPicture(const std::string& name) {
  return Bitmap(LoadBitmapA(GetModuleHandleA(nullptr), name.c_str()));
}

// The bitmap's pixels as 0x00RRGGBB, top row first.
std::vector<uint32_t> Pixels(HBITMAP b, int w, int h) {
  // One 32-bit value per pixel: 32 x 32 gives 1024 entries, which fills exactly the h rows
  // GetDIBits writes.
  std::vector<uint32_t> px(static_cast<size_t>(w * h));
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height asks GetDIBits for a top-down layout, so px[y * w + x] is row y counted from
  // the top, matching Capture::At.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, b, 0, static_cast<UINT>(h), px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  // Only the colour bytes are kept, so the top byte never affects comparisons with other bitmaps
  // or with the screen capture.
  for (uint32_t& p : px) p &= 0xFFFFFF;
  return px;
}

TEST(BuiltInPictures, TheStringTableNamesEveryPictureInItsPlace) {
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(IDS_BASIC_PICTURES + i);
    EXPECT_EQ(LoadText(IDS_BASIC_PICTURES + i), kBasicNames[i] ? kBasicNames[i] : "");
  }
  for (int i = 0; i < USER_PICTURE_COUNT; ++i) {
    SCOPED_TRACE(IDS_USER_PICTURES + i);
    EXPECT_EQ(LoadText(IDS_USER_PICTURES + i), kUserNames[i]);
  }
  // With the string table as kBasicNames describes it, 10 basic pictures plus the 56 names in
  // kUserNames give 66.
  EXPECT_EQ(NamedPictures().size(), 66u);
}

TEST(BuiltInPictures, EachNamedPictureIsA32By32Bitmap) {
  for (const Picture& p : NamedPictures()) {
    SCOPED_TRACE(p.name);
    Bitmap b = LoadPicture(p.name);
    ASSERT_TRUE(b) << "no bitmap resource";
    BITMAP bm{};
    // GetObjectA returns 0 when the handle is not a usable GDI object, so this also catches a
    // resource that loaded as something else.
    ASSERT_TRUE(GetObjectA(b.get(), sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
  }
}

TEST(BuiltInPictures, NoTwoPicturesAreAlike) {
  std::vector<Picture> pics = NamedPictures();
  std::vector<std::vector<uint32_t>> pixels;
  for (const Picture& p : pics) {
    Bitmap b = LoadPicture(p.name);
    ASSERT_TRUE(b) << p.name;
    pixels.push_back(Pixels(b.get(), 32, 32));
  }
  for (size_t i = 0; i < pics.size(); ++i)
    for (size_t j = i + 1; j < pics.size(); ++j) {
      EXPECT_NE(pics[i].name, pics[j].name);
      // Compares the full pixel vectors, so two pictures differing by a single pixel already pass;
      // 66 pictures make 2145 pairs.
      EXPECT_NE(pixels[i], pixels[j]) << pics[i].name << " looks the same as " << pics[j].name;
    }
}

TEST(BuiltInPictures, CursorsAndIconLoad) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  for (const char* name : {"movecursor", "grabcursor", "sizecursor", "CpCursor", "MvCursor"}) {
    SCOPED_TRACE(name);
    HCURSOR c = LoadCursorA(inst, name);
    ASSERT_TRUE(c);
    ICONINFO info{};
    // GetIconInfo creates a mask bitmap, and a colour bitmap when there is one, which the caller
    // must delete; the calls below do that for each cursor.
    ASSERT_TRUE(GetIconInfo(c, &info));
    // fIcon is FALSE for a cursor resource, so this confirms each name loaded as a cursor and not
    // as an icon.
    EXPECT_FALSE(info.fIcon);
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  EXPECT_TRUE(LoadIconA(inst, "MavlenIcon"));
}

// --- The contact sheet -------------------------------------------------------

constexpr int kScale = 2;  // pictures drawn at twice their size
// Eleven columns give 6 rows for 66 pictures.
constexpr int kColumns = 11;
constexpr int kCellW = 86;
constexpr int kCellH = 94;
constexpr int kMargin = 8;
constexpr int kPic = 32 * kScale;

POINT PictureOrigin(size_t i) {
  int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
  // Example: i = 12 is column 1, row 1, giving x = 8 + 86 + 11 = 105 and y = 8 + 94 + 4 = 106; (86
  // - 64) / 2 = 11 centres the 64-pixel picture in its cell.
  return {kMargin + col * kCellW + (kCellW - kPic) / 2, kMargin + row * kCellH + 4};
}

struct SheetState {
  std::vector<Picture> pictures;
};

void PaintSheet(HWND w) {
  // The state pointer is set only after CreateWindowExA returns, so a paint that arrives earlier
  // finds null and draws just the background.
  auto* state = reinterpret_cast<SheetState*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT all;
  GetClientRect(w, &all);
  HBRUSH desk = CreateSolidBrush(RGB(0, 128, 128));
  FillRect(dc, &all, desk);
  DeleteObject(desk);
  HDC mem = CreateCompatibleDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  for (size_t i = 0; state && i < state->pictures.size(); ++i) {
    POINT o = PictureOrigin(i);
    Bitmap b = LoadPicture(state->pictures[i].name);
    // A 2-pixel black border around the picture; the picture itself is drawn over the inner area
    // afterwards.
    RECT frame{o.x - 2, o.y - 2, o.x + kPic + 2, o.y + kPic + 2};
    FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (b) {
      HGDIOBJ old = SelectObject(mem, b.get());
      StretchBlt(dc, o.x, o.y, kPic, kPic, mem, 0, 0, 32, 32, SRCCOPY);
      SelectObject(mem, old);
    }
    // The label spans the whole cell width, centred under the picture and 18 pixels tall.
    RECT label{o.x - (kCellW - kPic) / 2, o.y + kPic + 4, o.x + kPic + (kCellW - kPic) / 2,
               o.y + kPic + 22};
    DrawTextA(dc, state->pictures[i].name.c_str(), -1, &label,
              DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  DeleteDC(mem);
  EndPaint(w, &ps);
}

LRESULT CALLBACK SheetProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: PaintSheet(w); return 0;
    // PaintSheet fills the whole client area itself, so reporting the erase as done avoids a
    // separate background erase before each paint.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(w, msg, wp, lp);
  }
}

// The window's client area, top row first, as 0x00RRGGBB.
struct Capture {
  int w = 0;
  std::vector<DWORD> px;
  // w is the row length; masking to 24 bits matches the values Pixels returns.
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y * w + x)] & 0xFFFFFF; }
};

Capture CaptureClient(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  // The client rect's left and top are 0, so right and bottom are its width and height.
  return Capture{r.right, GrabPixels(w, 0, 0, r.right, r.bottom)};
}

TEST(BuiltInPictures, ContactSheetShowsEveryPictureOnTheScreen) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SheetProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "MavlenPictureSheet";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  RegisterClassA(&wc);

  SheetState state{NamedPictures()};
  ASSERT_EQ(state.pictures.size(), 66u);
  int rows = static_cast<int>((state.pictures.size() + kColumns - 1) / kColumns);
  // Example: 16 + 11 x 86 = 962 by 16 + 6 x 94 = 580 client pixels; AdjustWindowRect grows this to
  // the outer size the popup needs.
  RECT r{0, 0, 2 * kMargin + kColumns * kCellW, 2 * kMargin + rows * kCellH};
  DWORD style = WS_POPUP | WS_VISIBLE;
  AdjustWindowRect(&r, style, FALSE);
  HWND w =
      CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "Mavlen pictures", style, 0, 0,
                      r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(w);
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  // Forces a full repaint now that the state is attached, in case the first paint ran without it.
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  MSG m;
  // About half a second of pumping, so that painting finishes before the screen is read.
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    Sleep(25);
  }
  Capture cap = CaptureClient(w);

  // Each picture is on the screen where it was drawn, pixel for pixel.
  for (size_t i = 0; i < state.pictures.size(); ++i) {
    SCOPED_TRACE(state.pictures[i].name);
    Bitmap b = LoadPicture(state.pictures[i].name);
    ASSERT_TRUE(b);
    std::vector<uint32_t> px = Pixels(b.get(), 32, 32);
    POINT o = PictureOrigin(i);
    // Each source pixel is checked once, at the top-left pixel of its 2 x 2 block on the screen.
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (cap.At(o.x + x * kScale, o.y + y * kScale) != px[static_cast<size_t>(y * 32 + x)])
          ++wrong;
    EXPECT_EQ(wrong, 0);
  }

  // Taken before DestroyWindow, while the sheet is still on the screen.
  SaveWindowShot(w, "pictures.bmp");
  DestroyWindow(w);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
  DrainMessages();
}

}  // namespace
