// GLYPHO in-process: its real main window and view on the real clipboard,
// its dialogs loaded from the built program's resources and answered by a
// helper thread as a user would.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/screencover.h"
#include "glypho/glypho.h"
#include "glypho/resource.h"
#include "tests/win/winrig.h"

namespace {

// Dispatches messages for at least ms milliseconds, sleeping 10 ms between rounds, so that paints
// and posted work of windows on the test thread get done; WM_QUIT is dropped so that a posted quit
// ends nothing.
void Pump(DWORD ms = 150) {
  DWORD start = GetTickCount();
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(10);
  } while (GetTickCount() - start < ms);
}

// A window of known pixels on the screen: kind 1 is red on its left half and
// blue on its right half; kind 2 is green inside a black 2-pixel border.
LRESULT CALLBACK PatternProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProcA(w, msg, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT rc;
  GetClientRect(w, &rc);
  auto fill = [dc](RECT r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
  };
  // The kind is stored in GWLP_USERDATA by MakePattern; any kind other than 1 paints the green
  // with the border.
  if (GetWindowLongPtrA(w, GWLP_USERDATA) == 1) {
    fill(RECT{0, 0, rc.right / 2, rc.bottom}, RGB(255, 0, 0));
    fill(RECT{rc.right / 2, 0, rc.right, rc.bottom}, RGB(0, 0, 255));
  } else {
    fill(rc, RGB(0, 0, 0));
    fill(RECT{2, 2, rc.right - 2, rc.bottom - 2}, RGB(0, 255, 0));
  }
  EndPaint(w, &ps);
  return 0;
}

HWND MakePattern(int kind, int x, int y, int cx, int cy) {
  // The class is registered once per process; later calls only check that this worked.
  static bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PatternProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "GlyphoTestPattern";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  // Topmost and shown without activation, so it lies above other windows for capture and
  // activation stays where it was.
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "GlyphoTestPattern", "", WS_POPUP, x, y, cx, cy, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(w, GWLP_USERDATA, kind);
  ShowWindow(w, SW_SHOWNOACTIVATE);
  UpdateWindow(w);
  // Lets the window paint before any of its pixels are read from the screen.
  Pump(300);
  return w;
}

// What the clipboard's bitmap holds.
struct ClipImage {
  bool present = false;
  BITMAP bm = {};
  std::vector<unsigned char> bits;
  std::vector<COLORREF> pixels;  // row by row
  // Pixels are stored row after row, so (x, y) is entry y times the width plus x; in a 40-wide
  // image (3, 2) is entry 83.
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * bm.bmWidth + x)]; }
};

ClipImage ReadClipboard(HWND owner) {
  ClipImage img;
  // present stays false when the clipboard cannot be opened or holds no bitmap.
  if (!OpenClipboard(owner)) return img;
  HBITMAP b = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (b && GetObjectA(b, sizeof img.bm, &img.bm)) {
    img.present = true;
    // The raw bits use the bitmap's own row stride, so tests can compare them byte for byte with
    // what was put on the clipboard.
    img.bits.resize(static_cast<size_t>(img.bm.bmWidthBytes) * img.bm.bmHeight * img.bm.bmPlanes);
    GetBitmapBits(b, static_cast<LONG>(img.bits.size()), img.bits.data());
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Colours are read by selecting the clipboard's bitmap into a memory DC; it is selected out
    // again before the DC is deleted.
    HGDIOBJ old = SelectObject(mem, b);
    for (int y = 0; y < img.bm.bmHeight; ++y)
      for (int x = 0; x < img.bm.bmWidth; ++x) img.pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
  }
  CloseClipboard();
  return img;
}

// Runs a user's part on a second thread while the test thread sits in a
// modal dialog of GLYPHO; whatever the part leaves open is cancelled at the
// end, so that a failed step never hangs the test.
class User {
 public:
  // The thread starts at once and runs the part, then posts IDCANCEL to any box of this process
  // still open, up to 20 times 100 ms apart, so that the modal loop on the test thread returns.
  explicit User(std::function<void(User&)> part) : part_(std::move(part)) {
    thread_ = std::thread([this] {
      part_(*this);
      for (int i = 0; i < 20; ++i) {
        HWND b = FindBoxOfProcess(GetCurrentProcessId());
        if (!b) break;
        PostMessageA(b, WM_COMMAND, IDCANCEL, 0);
        Sleep(100);
      }
    });
  }
  // Joining in the destructor keeps the thread from outliving the test's locals that the part
  // captured.
  ~User() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  // The next dialog or box of this process with that caption.
  HWND Wait(const std::string& caption) {
    // Polls for up to 10 seconds, skipping windows already pressed through Press, which may still
    // be closing; on timeout it returns nullptr and the parts give up.
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
      HWND b = FindBoxOfProcess(GetCurrentProcessId(), done_);
      if (b && ReadBox(b).caption == caption) {
        // The short wait lets the dialog finish setting up before the part types or presses.
        Sleep(80);
        return b;
      }
      Sleep(20);
    }
    return nullptr;
  }
  static std::string Text(HWND dlg, int id) {
    char t[300] = "";
    GetDlgItemTextA(dlg, id, t, sizeof t);
    return t;
  }
  static void Type(HWND dlg, int id, const std::string& text) {
    SetDlgItemTextA(dlg, id, text.c_str());
  }
  // Presses a button and waits until the dialog has handled it; true when
  // the dialog is still open afterwards.
  static bool PressStays(HWND dlg, int id) {
    // SendMessage from this thread waits until the dialog's own thread has handled the click; the
    // extra 100 ms lets a closing dialog go before it is checked.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
    Sleep(100);
    return IsWindow(dlg) && IsWindowVisible(dlg);
  }
  // Presses a button whose handling may open further boxes.
  void Press(HWND dlg, const std::string& label) {
    // Remembered so that a later Wait does not find this same window again while it closes.
    PressButton(dlg, label);
    done_.push_back(dlg);
  }
  // Filled only by the part's thread and read by the test after Join.
  std::vector<std::string> log;

 private:
  std::function<void(User&)> part_;
  std::vector<HWND> done_;
  std::thread thread_;
};

class GlyphoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    oldCwd_ = cwd;
    // Relative names typed into the dialogs then land in the test's own directory; TearDown goes
    // back to the old one.
    SetCurrentDirectoryA(temp_.path().c_str());
    // The menu, icon and dialogs are the built program's own.
    static HMODULE res = LoadLibraryExA(GLYPHO_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    glypho::hInst = res;
    static bool registered = glypho::RegisterClasses(GetModuleHandleA(nullptr));
    ASSERT_TRUE(registered);
    // A hidden window that the helpers name as owner when they open the clipboard.
    owner_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    // Each test starts with a 32 by 32 view and statistics on, whatever an earlier test left
    // behind.
    glypho::nBitmapXsize = glypho::nBitmapYsize = 32;
    glypho::bDrawStats = true;
    lstrcpyA(glypho::szStats, "No Image");
  }
  void TearDown() override {
    // Pattern windows go first, then the main window and the owner; draining lets their last
    // messages run before the directory is restored.
    for (HWND w : windows_) DestroyWindow(w);
    if (main_) DestroyWindow(main_);
    DestroyWindow(owner_);
    DrainMessages();
    SetCurrentDirectoryA(oldCwd_.c_str());
  }
  void Start() {
    main_ = glypho::CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
    ASSERT_NE(main_, nullptr);
    // Topmost so that nothing covers the view whose pixels are read.
    SetWindowPos(main_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
  }
  // Puts a bitmap on the clipboard as another program would.
  void Put(HBITMAP b) {
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    // The clipboard takes over the bitmap handle, so the caller does not delete it.
    SetClipboardData(CF_BITMAP, b);
    CloseClipboard();
    // Lets the main window handle the clipboard change before the test looks at it.
    Pump();
  }
  void PutText(const char* text) {
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    size_t n = std::strlen(text) + 1;
    // Clipboard data must be a moveable global block; n counts the terminating zero.
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(GlobalLock(g), text, n);
    GlobalUnlock(g);
    SetClipboardData(CF_TEXT, g);
    CloseClipboard();
    Pump();
  }
  void Empty() {
    OpenClipboard(owner_);
    EmptyClipboard();
    CloseClipboard();
    Pump();
  }
  // A device-dependent bitmap of the screen's depth, filled with one colour.
  static HBITMAP ScreenBitmap(int cx, int cy, COLORREF c) {
    HDC screen = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(screen, cx, cy);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, b);
    RECT r = {0, 0, cx, cy};
    HBRUSH br = CreateSolidBrush(c);
    FillRect(mem, &r, br);
    DeleteObject(br);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return b;
  }
  // An 8-bit bitmap whose bits are 0, 1, 2, ...
  static HBITMAP CountingBitmap(int cx, int cy, std::vector<unsigned char>* bitsOut = nullptr) {
    // Bytes run 3, 10, 17 and on (i times 7 plus 3, wrapped to a byte); CreateBitmap expects rows
    // padded to an even byte count, and every width used here is even, so the vector needs no
    // padding.
    std::vector<unsigned char> bits(static_cast<size_t>(cx * cy));
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<unsigned char>(i * 7 + 3);
    if (bitsOut) *bitsOut = bits;
    return CreateBitmap(cx, cy, 1, 8, bits.data());
  }
  std::string Stats() {
    // The view paints first, then makes the main window show the new line.
    InvalidateRect(glypho::hBMWnd, nullptr, TRUE);
    UpdateWindow(glypho::hBMWnd);
    Pump(50);
    return glypho::szStats;
  }
  bool SaveEnabled() {
    HMENU file = GetSubMenu(GetMenu(main_), 0);
    // WM_INITMENUPOPUP has the main window set the greying of its File items before the Save
    // item's state is read.
    SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE));
    return !(GetMenuState(file, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  }
  void Command(UINT id) {
    // SendMessage returns only when the command is done, which for a dialog command means after
    // the dialog closes, so any User must be started before it.
    SendMessageA(main_, WM_COMMAND, id, 0);
    Pump(100);
  }
  // A mouse message to the main window at a point of the screen.
  void Mouse(UINT msg, int sx, int sy) {
    POINT p = {sx, sy};
    ScreenToClient(main_, &p);
    // The short casts keep negative client coordinates, for points left of or above the main
    // window, intact in lParam.
    SendMessageA(main_, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                 MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)));
    Pump(60);
  }
  // Saves the clipboard's bitmap through the save dialog under `typed`.
  std::vector<std::string> SaveAs(const std::string& typed,
                                  const std::vector<std::string>& answers = {}) {
    // The log gets the edit's starting text, then each box's text in order; each box is answered
    // with the label at the same place in answers.
    User user([&](User& u) {
      HWND d = u.Wait("Glypho - Save");
      if (!d) return;
      u.log.push_back(User::Text(d, IDD_FNAME));
      User::Type(d, IDD_FNAME, typed);
      u.Press(d, "OK");
      for (const std::string& a : answers) {
        HWND b = u.Wait("Glypho");
        if (!b) return;
        u.log.push_back(ReadBox(b).text);
        u.Press(b, a);
      }
    });
    // Blocks in the save dialog until the user thread has closed it.
    Command(IDM_SAVE);
    user.Join();
    return user.log;
  }
  std::vector<std::string> LoadAs(const std::string& typed,
                                  const std::vector<std::string>& answers = {}) {
    // Unlike SaveAs, the log here holds only the texts of the boxes.
    User user([&](User& u) {
      HWND d = u.Wait("Glypho - Load");
      if (!d) return;
      User::Type(d, IDD_FNAME, typed);
      u.Press(d, "Open");
      for (const std::string& a : answers) {
        HWND b = u.Wait("Glypho");
        if (!b) return;
        u.log.push_back(ReadBox(b).text);
        u.Press(b, a);
      }
    });
    Command(IDM_LOAD);
    user.Join();
    return user.log;
  }
  std::string Read(const std::string& name) { return ReadFileText(temp_ / name); }
  bool Exists(const std::string& name) {
    return GetFileAttributesA((temp_ / name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  TempDir temp_;
  std::string oldCwd_;
  HWND main_ = nullptr;
  HWND owner_ = nullptr;
  std::vector<HWND> windows_;
};

// --- the view and the statistics line ---------------------------------------------

TEST_F(GlyphoTest, StartsWithAndWithoutABitmapOnTheClipboard) {
  // First with nothing on the clipboard, then with a bitmap, the first window destroyed and its
  // messages drained in between.
  Empty();
  Start();
  EXPECT_STREQ(glypho::szStats, "No image");
  EXPECT_FALSE(SaveEnabled());
  DestroyWindow(main_);
  DrainMessages();

  Put(ScreenBitmap(40, 20, RGB(255, 0, 0)));
  // Set again before the second start, as SetUp did before the first.
  glypho::bDrawStats = true;
  Start();
  EXPECT_STREQ(glypho::szStats, "40 wide, 20 high, 1 plane, 32 bits per pixel");
  EXPECT_TRUE(SaveEnabled());
  // The view shows the bitmap stretched to its 32 x 32 pixels.
  RECT rc;
  GetClientRect(glypho::hBMWnd, &rc);
  EXPECT_EQ(rc.right, 32);
  EXPECT_EQ(rc.bottom, 32);
  HDC dc = GetDC(glypho::hBMWnd);
  // (16, 16) is the middle of the 32 by 32 view, so the stretched red covers it.
  EXPECT_EQ(GetPixel(dc, 16, 16), RGB(255, 0, 0));
  ReleaseDC(glypho::hBMWnd, dc);
}

TEST_F(GlyphoTest, TextOnTheClipboardClearsTheViewAndGreysSave) {
  Put(ScreenBitmap(24, 10, RGB(0, 0, 255)));
  Start();
  EXPECT_EQ(Stats(), "24 wide, 10 high, 1 plane, 32 bits per pixel");
  EXPECT_TRUE(SaveEnabled());
  PutText("just words");
  // Text replacing the bitmap takes the image away: the statistics, the Save item and the view all
  // go back to empty, and the view shows white.
  EXPECT_EQ(Stats(), "No image");
  EXPECT_FALSE(SaveEnabled());
  HDC dc = GetDC(glypho::hBMWnd);
  EXPECT_EQ(GetPixel(dc, 16, 16), RGB(255, 255, 255));
  ReleaseDC(glypho::hBMWnd, dc);
}

// --- captures -------------------------------------------------------------------

TEST_F(GlyphoTest, AreaDraggedLeftwardsIsMirroredAndLeavesNoBand) {
  Empty();
  Start();
  windows_.push_back(MakePattern(1, 400, 300, 40, 20));
  Command(IDM_AREA);
  // Pressed on the last column and row, released one beyond the first.
  Mouse(WM_LBUTTONDOWN, 439, 319);
  Mouse(WM_MOUSEMOVE, 420, 310);
  Mouse(WM_MOUSEMOVE, 399, 299);
  Mouse(WM_LBUTTONUP, 399, 299);
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmWidth, 40);
  EXPECT_EQ(img.bm.bmHeight, 20);
  // Blue was on the right of the screen; the copy has it on the left.
  // (Both halves are uniform top to bottom, so the upward flip shows
  // only in that no row of the screen's background came in.)
  int wrong = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      if (img.At(x, y) != (x < 20 ? RGB(0, 0, 255) : RGB(255, 0, 0))) ++wrong;
  EXPECT_EQ(wrong, 0) << "pixels not as the screen showed them mirrored";
  EXPECT_EQ(Stats(), "40 wide, 20 high, 1 plane, 32 bits per pixel");
}

TEST_F(GlyphoTest, AreaReleaseWithoutMovementCopiesNothingAndASecondCommandIsIgnored) {
  Empty();
  Start();
  windows_.push_back(MakePattern(1, 400, 300, 40, 20));
  Command(IDM_AREA);
  Command(IDM_WINDOW);  // ignored: the Area capture goes on
  Mouse(WM_LBUTTONDOWN, 400, 300);
  // A release on the press point copies nothing and leaves the mouse captured by the screen cover.
  Mouse(WM_LBUTTONUP, 400, 300);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsScreenCover(GetCapture()));
  Mouse(WM_MOUSEMOVE, 410, 305);
  // The next release ends the capture: 10 by 5 pixels from (400, 300), whose top-left pixel lies
  // on the pattern's red half.
  Mouse(WM_LBUTTONUP, 410, 305);
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmWidth, 10);
  EXPECT_EQ(img.bm.bmHeight, 5);
  EXPECT_EQ(img.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetCapture(), nullptr);
}

// Real presses, as the user's mouse gives them, over another program's
// window: they land on the cover, so the area and the window under the
// press are taken, and that program gets nothing.
TEST_F(GlyphoTest, RealDragsAndClicksOverOtherWindowsAreCaptured) {
  Empty();
  Start();
  OtherProgram other(380, 260, 120, 100);
  ASSERT_NE(other.window(), nullptr) << "the other program showed no window";
  RECT client;
  GetClientRect(other.window(), &client);
  int mid = client.right / 2;
  // From 20 pixels left of the middle to 20 right of it, 10 lines down.
  POINT from = other.At(mid - 20, 10), to = other.At(mid + 20, 20);
  Command(IDM_AREA);
  UserMouse(from, MOUSEEVENTF_LEFTDOWN);
  UserMouse(POINT{from.x + 20, from.y + 5}, 0);
  UserMouse(to, 0);
  UserMouse(to, MOUSEEVENTF_LEFTUP, 200);
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present) << "nothing captured";
  // The drag covers 40 columns and 10 lines, with the middle of the other window's client area
  // between the copy's columns 19 and 20.
  EXPECT_EQ(img.bm.bmWidth, 40);
  EXPECT_EQ(img.bm.bmHeight, 10);
  int wrong = 0;
  for (int y = 0; y < img.bm.bmHeight; ++y)
    for (int x = 0; x < img.bm.bmWidth; ++x)
      if (img.At(x, y) != (x < 20 ? RGB(255, 0, 0) : RGB(0, 0, 255))) ++wrong;
  EXPECT_EQ(wrong, 0) << "pixels not as the screen showed them";
  EXPECT_EQ(GetCapture(), nullptr);

  // A click in the left half of the other window's client area takes the whole window, 120 by 100.
  Command(IDM_WINDOW);
  POINT inside = other.At(mid / 2, client.bottom / 2);
  UserMouse(inside, MOUSEEVENTF_LEFTDOWN);
  UserMouse(inside, MOUSEEVENTF_LEFTUP, 200);
  img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present) << "nothing captured";
  EXPECT_EQ(img.bm.bmWidth, 120);
  EXPECT_EQ(img.bm.bmHeight, 100);
  POINT corner = {0, 0};
  ClientToScreen(other.window(), &corner);
  // The copy starts at the window's top-left (380, 260), so the client corner's offset from there,
  // plus the clicked column and 5 lines, picks a pixel of the red half.
  EXPECT_EQ(img.At(corner.x - 380 + mid / 2, corner.y - 260 + 5), RGB(255, 0, 0));
  RECT r;
  GetWindowRect(other.window(), &r);
  // The window must still be where it was made.
  EXPECT_EQ(r.left, 380) << "the other program's window moved";
  EXPECT_EQ(r.top, 260) << "the other program's window moved";
}

// A capture that loses the mouse ends with nothing copied, and every
// Capture command works again afterwards.
TEST_F(GlyphoTest, ACaptureThatLosesTheMouseEndsAndTheCommandsWorkAgain) {
  Empty();
  Start();
  // Used here only as a window that can take the mouse capture away.
  HWND framed = MakePattern(2, 400, 300, 36, 36);
  windows_.push_back(framed);
  struct Case {
    const char* what;
    std::function<void()> takeAway;
  } cases[] = {
      {"another window takes the capture", [framed] { SetCapture(framed); }},
      {"Escape", [] { UserKey(VK_ESCAPE); }},
  };
  for (const Case& c : cases) {
    Command(IDM_AREA);
    c.takeAway();
    Pump(100);
    // Clears the capture the first case gave the pattern, before the Icon command is tried.
    ReleaseCapture();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP)) << c.what;
    Command(IDM_ICON);
    // (418, 318) is the pattern's middle; a 32-wide image there shows the Icon capture still works
    // after the Area capture ended.
    Mouse(WM_LBUTTONUP, 418, 318);
    ClipImage img = ReadClipboard(owner_);
    ASSERT_TRUE(img.present) << c.what;
    EXPECT_EQ(img.bm.bmWidth, 32) << c.what;
    // Emptied so the next case's check for no bitmap starts clean.
    Empty();
  }
}

// Another program holding the clipboard: a short hold is waited out; a long
// one leaves the clipboard as it was, and GLYPHO idle.
TEST_F(GlyphoTest, ABusyClipboardIsWaitedForBrieflyThenLeftAsItWas) {
  Empty();
  Start();
  windows_.push_back(MakePattern(1, 400, 300, 40, 20));
  auto holdFor = [](DWORD ms) {
    // Each holder opens the clipboard from its own window on its own thread and keeps it for ms
    // milliseconds.
    return std::thread([ms] {
      HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
      if (OpenClipboard(w)) {
        Sleep(ms);
        CloseClipboard();
      }
      DestroyWindow(w);
    });
  };
  auto area = [this] {
    Command(IDM_AREA);
    Mouse(WM_LBUTTONDOWN, 400, 300);
    Mouse(WM_MOUSEMOVE, 410, 305);
    Mouse(WM_LBUTTONUP, 410, 305);
  };
  PutText("kept");
  std::thread brief = holdFor(200);
  // Gives the holder time to open the clipboard before the capture needs it.
  Sleep(50);
  area();
  brief.join();
  ClipImage img = ReadClipboard(owner_);
  // A 200 ms hold is waited out and the 10-pixel-wide capture lands.
  ASSERT_TRUE(img.present) << "a brief hold lost the capture";
  EXPECT_EQ(img.bm.bmWidth, 10);

  PutText("kept");
  std::thread hold = holdFor(2500);
  Sleep(50);
  area();
  // With 2500 ms the capture ends while the clipboard is still held, and the text put before it
  // remains afterwards.
  EXPECT_EQ(GetCapture(), nullptr);
  hold.join();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // Nothing half-done: the next capture works.
  area();
  EXPECT_TRUE(ReadClipboard(owner_).present);
}

TEST_F(GlyphoTest, IconCaptureOfA36PixelWindowGives32PixelsWithoutTheBorder) {
  Empty();
  Start();
  windows_.push_back(MakePattern(2, 400, 300, 36, 36));
  Command(IDM_ICON);
  // A 32-pixel square centred on (418, 318) spans 402 to 433, inside the 2-pixel border at 400-401
  // and 434-435, so every pixel must be green.
  Mouse(WM_LBUTTONUP, 418, 318);
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmWidth, 32);
  EXPECT_EQ(img.bm.bmHeight, 32);
  int notGreen = 0;
  for (COLORREF c : img.pixels) notGreen += c != RGB(0, 255, 0);
  EXPECT_EQ(notGreen, 0);
}

TEST_F(GlyphoTest, WindowCaptureLeftOfAndAboveTheMainWindow) {
  Empty();
  Start();
  // The pattern at (20, 30) then lies left of and above the main window, so the click's client
  // coordinates are negative.
  SetWindowPos(main_, nullptr, 500, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  windows_.push_back(MakePattern(2, 20, 30, 50, 30));
  Command(IDM_WINDOW);
  Mouse(WM_LBUTTONUP, 45, 45);
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmWidth, 50);
  EXPECT_EQ(img.bm.bmHeight, 30);
  // The whole window is taken with its border: black at the corner and green in the middle.
  EXPECT_EQ(img.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(img.At(25, 15), RGB(0, 255, 0));
}

// --- the displayed size ---------------------------------------------------------------

TEST_F(GlyphoTest, SizeDialogTakes999And0AndBeepsOnLetters) {
  Start();
  User user([](User& u) {
    // The size dialog carries the same caption as the boxes; it opens filled with the current 32
    // by 32.
    HWND d = u.Wait("Glypho");
    if (!d) return;
    u.log.push_back(User::Text(d, IDD_WIDTH) + "x" + User::Text(d, IDD_HEIGHT));
    // Letters in the width keep the dialog open.
    User::Type(d, IDD_WIDTH, "abc");
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
    User::Type(d, IDD_WIDTH, "999");
    // 999 and 0 are both accepted, and the view window takes that size.
    User::Type(d, IDD_HEIGHT, "0");
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
  });
  Command(IDM_SIZE);
  user.Join();
  ASSERT_EQ(user.log.size(), 3u);
  EXPECT_EQ(user.log[0], "32x32");
  EXPECT_EQ(user.log[1], "stays");
  EXPECT_EQ(user.log[2], "closed");
  EXPECT_EQ(glypho::nBitmapXsize, 999);
  EXPECT_EQ(glypho::nBitmapYsize, 0);
  RECT r;
  GetWindowRect(glypho::hBMWnd, &r);
  EXPECT_EQ(r.right - r.left, 999);
  EXPECT_EQ(r.bottom - r.top, 0);
}

// --- Save ---------------------------------------------------------------------------

TEST_F(GlyphoTest, SaveWritesTheHeaderAndBitsUnderNameDotQxf) {
  std::vector<unsigned char> bits;
  Put(CountingBitmap(16, 4, &bits));
  Start();
  // "pic" is saved as PIC.QXF; the first log entry is the edit's starting text.
  std::vector<std::string> seen = SaveAs("pic");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], "*.QXF");  // the edit starts with the pattern
  std::string file = Read("PIC.QXF");
  const unsigned char header[16] = {0, 0, 0, 0, 16, 0, 4, 0, 16, 0, 1, 8, 0, 0, 0, 0};
  // 16 header bytes, then 16 times 4 bytes of bits; the header is compared byte for byte.
  ASSERT_EQ(file.size(), 16u + 64u);
  EXPECT_EQ(0, std::memcmp(file.data(), header, 16));
  EXPECT_EQ(file.substr(16), std::string(bits.begin(), bits.end()));

  // A name with an extension of its own is kept as typed, with no .QXF added.
  SaveAs("other.bmp");
  EXPECT_EQ(Read("other.bmp").size(), 80u);
  EXPECT_FALSE(Exists("other.bmp.QXF"));
}

TEST_F(GlyphoTest, ReplacingAnExistingFileAsksFirst) {
  Put(CountingBitmap(8, 2));
  Start();
  WriteFileText(temp_ / "OLD.QXF", "keep me");
  // The question names the file as typed plus the added extension; No leaves the old contents.
  std::vector<std::string> seen = SaveAs("old", {"No"});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "Replace existing old.QXF");
  EXPECT_EQ(Read("OLD.QXF"), "keep me");
  seen = SaveAs("OLD.QXF", {"Yes"});
  // Yes writes 16 header bytes and 8 times 2 bytes of bits.
  EXPECT_EQ(Read("OLD.QXF").size(), 16u + 16u);
}

TEST_F(GlyphoTest, TheBoundOf65535Bytes) {
  Put(CountingBitmap(256, 256));
  Start();
  // 256 times 256 is 65536 bytes of bits, one over the bound, so a box is shown and the file stays
  // empty.
  std::vector<std::string> seen = SaveAs("big", {"OK"});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "Image too large for file");
  EXPECT_EQ(Read("big.QXF").size(), 0u);  // the dialog made it; nothing was written

  Put(CountingBitmap(128, 128));
  SaveAs("fits");
  // 128 times 128 is 16384 bytes of bits, which fits.
  EXPECT_EQ(Read("fits.QXF").size(), 16384u + 16u);
}

TEST_F(GlyphoTest, ClipboardEmptiedWhileTheDialogIsOpenLeavesAnEmptyFile) {
  Put(CountingBitmap(8, 2));
  Start();
  HWND owner = owner_;
  User user([owner](User& u) {
    HWND d = u.Wait("Glypho - Save");
    if (!d) return;
    // Emptied from the user thread while the save dialog is still open, before any name is given.
    OpenClipboard(owner);
    EmptyClipboard();
    CloseClipboard();
    User::Type(d, IDD_FNAME, "gone");
    u.Press(d, "OK");
    HWND b = u.Wait("Glypho");
    if (!b) return;
    u.log.push_back(ReadBox(b).text);
    u.Press(b, "OK");
  });
  Command(IDM_SAVE);
  user.Join();
  ASSERT_EQ(user.log.size(), 1u);
  EXPECT_EQ(user.log[0], "Clipboard data has disappeared");
  // The file already exists by the time the clipboard is found empty, so it stays, with no bytes.
  EXPECT_TRUE(Exists("gone.QXF"));
  EXPECT_EQ(Read("gone.QXF").size(), 0u);
}

TEST_F(GlyphoTest, SaveDialogBeepsOnNamesThatNameNothingUsable) {
  Put(CountingBitmap(8, 2));
  Start();
  User user([](User& u) {
    HWND d = u.Wait("Glypho - Save");
    if (!d) return;
    // OK on the untouched pattern, and then on a name in a directory that does not exist, keeps
    // the dialog open both times.
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");  // "*.QXF"
    User::Type(d, IDD_FNAME, "nodir\\pic");
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
  });
  Command(IDM_SAVE);
  user.Join();
  EXPECT_EQ(user.log, (std::vector<std::string>{"stays", "stays"}));
}

// --- Load -------------------------------------------------------------------------

TEST_F(GlyphoTest, LoadGivesBackTheSavedGeometryAndStatistics) {
  std::vector<unsigned char> bits;
  Put(CountingBitmap(20, 6, &bits));
  Start();
  SaveAs("round");
  Empty();
  EXPECT_EQ(Stats(), "No image");
  LoadAs("round");  // the default extension is tried
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmWidth, 20);
  EXPECT_EQ(img.bm.bmHeight, 6);
  EXPECT_EQ(img.bm.bmPlanes, 1);
  EXPECT_EQ(img.bm.bmBitsPixel, 8);
  // The loaded bitmap has the saved width, height, planes, depth and bits.
  EXPECT_EQ(std::string(img.bits.begin(), img.bits.end()), std::string(bits.begin(), bits.end()));
  EXPECT_EQ(Stats(), "20 wide, 6 high, 1 plane, 8 bits per pixel");

  // A screen capture saved and loaded keeps its pixels too.
  Put(ScreenBitmap(12, 7, RGB(0, 128, 255)));
  SaveAs("screen");
  Empty();
  // A typed name with the extension, in upper case, loads as well.
  LoadAs("SCREEN.QXF");
  img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmBitsPixel, 32);
  EXPECT_EQ(img.At(11, 6), RGB(0, 128, 255));
}

TEST_F(GlyphoTest, LoadRefusesShortAndOversizedFilesAndLeavesTheClipboard) {
  Put(ScreenBitmap(5, 5, RGB(255, 0, 0)));
  Start();
  // The header promises 32 x 32 x 8 (1024 bytes of bits); the file holds 100.
  std::string shortFile("\0\0\0\0\x20\0\x20\0\x20\0\x01\x08\0\0\0\0", 16);
  WriteFileText(temp_ / "SHORT.QXF", shortFile + std::string(100, 'x'));
  // 256 x 256 x 8: 65536 bytes of bits, one more than a picture holds.
  std::string huge("\0\0\0\0\0\x01\0\x01\0\x01\x01\x08\0\0\0\0", 16);
  WriteFileText(temp_ / "HUGE.QXF", huge + std::string(65536, 'z'));
  // 512 x 128 x 8 would wrap to 0 bytes of bits in 16 bits.
  std::string wraps("\0\0\0\0\0\x02\x80\0\0\x02\x01\x08\0\0\0\0", 16);
  WriteFileText(temp_ / "WRAPS.QXF", wraps + std::string(64, 'y'));
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {{"short", "Could not create image"},
               {"huge", "File huge.QXF too large"},
               {"wraps", "File wraps.QXF too large"}};
  // Each bad file is refused with its own box, and the clipboard keeps the 5-wide bitmap put there
  // first.
  for (const Case& c : cases) {
    std::vector<std::string> seen = LoadAs(c.name, {"OK"});
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0], c.message) << c.name;
    ClipImage img = ReadClipboard(owner_);
    ASSERT_TRUE(img.present) << c.name;
    EXPECT_EQ(img.bm.bmWidth, 5) << c.name;
  }
}

// The pictures the shell shows are the ones GLYPHO loads and saves: up to
// 65535 bytes of bits, the header on top.
TEST_F(GlyphoTest, LoadsAndSavesEveryPictureTheShellShows) {
  Start();
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {{"wide", 16383, 1}, {"tall", 1, 16383}, {"two", 8191, 2}};
  for (const Case& c : cases) {
    HBITMAP b = ScreenBitmap(c.w, c.h, RGB(0, 128, 255));
    BITMAP bm;
    GetObjectA(b, sizeof bm, &bm);
    ASSERT_EQ(bm.bmBitsPixel, 32);
    // Bits taken from a 32-bit screen bitmap, as a saved screen capture holds them.
    std::string bits(static_cast<size_t>(bm.bmWidthBytes) * c.h, '\0');
    GetBitmapBits(b, static_cast<LONG>(bits.size()), &bits[0]);
    DeleteObject(b);
    // After four zero bytes come width, height and row bytes, each low byte first, then plane
    // count 1 and depth 32.
    unsigned char head[16] = {0,
                              0,
                              0,
                              0,
                              static_cast<unsigned char>(c.w & 0xFF),
                              static_cast<unsigned char>(c.w >> 8),
                              static_cast<unsigned char>(c.h & 0xFF),
                              static_cast<unsigned char>(c.h >> 8),
                              static_cast<unsigned char>(bm.bmWidthBytes & 0xFF),
                              static_cast<unsigned char>(bm.bmWidthBytes >> 8),
                              1,
                              32,
                              0,
                              0,
                              0,
                              0};
    std::string file = std::string(reinterpret_cast<char*>(head), 16) + bits;
    // For "wide", 16383 times 4 is 65532 bytes of bits, under the bound, yet with the 16-byte
    // header the file passes 65535 bytes.
    ASSERT_GT(file.size(), 65535u) << c.name;
    WriteFileText(temp_ / (std::string(c.name) + ".QXF"), file);
    Put(ScreenBitmap(5, 5, RGB(255, 0, 0)));
    // A 5-wide bitmap is put first, so a failed load shows as the wrong width.
    std::vector<std::string> seen = LoadAs(c.name);
    ClipImage img = ReadClipboard(owner_);
    ASSERT_TRUE(img.present) << c.name;
    EXPECT_EQ(img.bm.bmWidth, c.w) << c.name;
    EXPECT_EQ(img.bm.bmHeight, c.h) << c.name;
    SaveAs(std::string(c.name) + "2");
    // Saving under a new name must give back the very same bytes, header included.
    EXPECT_EQ(Read(std::string(c.name) + "2.QXF"), file) << c.name;
  }
}

TEST_F(GlyphoTest, OpenDialogListsTypedDirectoriesAndDrivesAndBeepsOnUnknownNames) {
  CreateDirectoryA((temp_ / "SUB").c_str(), nullptr);
  WriteFileText(temp_ / "SUB\\INSIDE.QXF", "x");
  WriteFileText(temp_ / "TOP.QXF", "x");
  Start();
  User user([](User& u) {
    HWND d = u.Wait("Glypho - Load");
    if (!d) return;
    auto items = [d] {
      std::string all;
      int n = static_cast<int>(SendDlgItemMessageA(d, IDD_FLIST, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char t[300] = "";
        SendDlgItemMessageA(d, IDD_FLIST, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(t));
        all += std::string(t) + ";";
      }
      return all;
    };
    // The log holds, in order: the first list, three press results, the edit and path after
    // opening SUB, the list there, the press on a drive and the path after it.
    u.log.push_back(items());
    User::Type(d, IDD_FNAME, "nothere");
    // Unknown names, with or without the extension, keep the dialog open; so does a directory
    // name, which opens that directory.
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
    User::Type(d, IDD_FNAME, "nothere.QXF");
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
    User::Type(d, IDD_FNAME, "SUB");
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
    u.log.push_back(User::Text(d, IDD_FNAME));
    u.log.push_back(User::Text(d, IDD_FPATH));
    u.log.push_back(items());
    User::Type(d, IDD_FNAME, "C:");
    u.log.push_back(User::PressStays(d, IDOK) ? "stays" : "closed");
    u.log.push_back(User::Text(d, IDD_FPATH));
    u.Press(d, "Cancel");
  });
  Command(IDM_LOAD);
  user.Join();
  ASSERT_EQ(user.log.size(), 9u);
  // Entries and paths are compared upper-cased, since their case can vary.
  auto upper = [](std::string s) {
    CharUpperA(&s[0]);
    return s;
  };
  EXPECT_NE(upper(user.log[0]).find("TOP.QXF;"), std::string::npos) << user.log[0];
  // Directories are listed in brackets and drives as a letter between dashes in brackets.
  EXPECT_NE(upper(user.log[0]).find("[SUB]"), std::string::npos) << user.log[0];
  EXPECT_NE(upper(user.log[0]).find("[-C-]"), std::string::npos) << user.log[0];
  EXPECT_EQ(user.log[1], "stays");
  EXPECT_EQ(user.log[2], "stays");
  EXPECT_EQ(user.log[3], "stays");
  EXPECT_EQ(user.log[4], "*.QXF");
  EXPECT_EQ(upper(user.log[5]), upper(temp_ / "SUB"));
  EXPECT_NE(upper(user.log[6]).find("INSIDE.QXF;"), std::string::npos) << user.log[6];
  // The list inside SUB shows its own file and no longer the one above.
  EXPECT_EQ(upper(user.log[6]).find("TOP.QXF"), std::string::npos) << user.log[6];
  EXPECT_EQ(user.log[7], "stays");
  EXPECT_EQ(upper(user.log[8]).substr(0, 2), "C:");
}

}  // namespace

namespace {

TEST_F(GlyphoTest, MenuAndAboutBox) {
  Start();
  HMENU bar = GetMenu(main_);
  ASSERT_NE(bar, nullptr);
  auto items = [](HMENU m) {
    std::string all;
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
      char t[64] = "";
      GetMenuStringA(m, static_cast<UINT>(i), t, sizeof t, MF_BYPOSITION);
      // Separators have no text, so they show as an empty entry between two bars.
      all += std::string(t) + "|";
    }
    return all;
  };
  EXPECT_EQ(items(bar), "&File|&Capture|&Options|");
  EXPECT_EQ(items(GetSubMenu(bar, 0)), "&Load...|&Save...||&About|");
  EXPECT_EQ(items(GetSubMenu(bar, 1)), "&Area|&Icon|&Window|");
  EXPECT_EQ(items(GetSubMenu(bar, 2)), "Displayed &Size...|");
  // Window is the third Capture item and carries IDM_WINDOW.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 2), static_cast<UINT>(IDM_WINDOW));

  User user([](User& u) {
    HWND d = u.Wait("About Glypho");
    if (!d) return;
    u.log.push_back(ReadBox(d).text);
    u.Press(d, "OK");
  });
  Command(IDM_ABOUT);
  user.Join();
  ASSERT_EQ(user.log.size(), 1u);
  // The About box text must hold the program's name and version line.
  EXPECT_NE(user.log[0].find("Mavlen Glypho Utility\nVersion 1.1"), std::string::npos)
      << user.log[0];
}

TEST_F(GlyphoTest, OpenDialogListEntriesOpenDirectoriesAndChooseFiles) {
  CreateDirectoryA((temp_ / "SUB").c_str(), nullptr);
  Put(CountingBitmap(6, 3));
  Start();
  SetCurrentDirectoryA((temp_ / "SUB").c_str());
  // Saved inside SUB so that the list there offers the file; the directory is set back before
  // loading.
  SaveAs("deep");
  SetCurrentDirectoryA(temp_.path().c_str());
  Empty();
  User user([](User& u) {
    HWND d = u.Wait("Glypho - Load");
    if (!d) return;
    // Selects an entry by its exact text and sends the dialog the notification the list itself
    // would send.
    auto pick = [d](const char* entry, UINT code) {
      HWND list = GetDlgItem(d, IDD_FLIST);
      LRESULT i = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(entry));
      if (i == LB_ERR) return false;
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDD_FLIST, code), reinterpret_cast<LPARAM>(list));
      return true;
    };
    // One click on a directory puts it and the pattern into the edit; a double click opens it and
    // shows its path.
    u.log.push_back(pick("[SUB]", LBN_SELCHANGE) ? User::Text(d, IDD_FNAME) : "no [SUB]");
    u.log.push_back(pick("[SUB]", LBN_DBLCLK) ? User::Text(d, IDD_FPATH) : "no [SUB]");
    // Wine lists names in their on-disk case.
    bool found = pick("deep.qxf", LBN_DBLCLK) || pick("DEEP.QXF", LBN_DBLCLK);
    u.log.push_back(found ? "picked" : "no deep.qxf");
  });
  Command(IDM_LOAD);
  user.Join();
  ASSERT_EQ(user.log.size(), 3u);
  EXPECT_EQ(user.log[0], "SUB\\*.QXF");
  EXPECT_EQ(lstrcmpiA(user.log[1].c_str(), (temp_ / "SUB").c_str()), 0) << user.log[1];
  EXPECT_EQ(user.log[2], "picked");
  // The double-clicked file is loaded onto the clipboard as a 6 by 3 bitmap.
  ClipImage img = ReadClipboard(owner_);
  ASSERT_TRUE(img.present);
  EXPECT_EQ(img.bm.bmWidth, 6);
  EXPECT_EQ(img.bm.bmHeight, 3);
}

}  // namespace
