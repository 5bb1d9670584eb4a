// GLYPHO's main window: a clipboard viewer that captures an area, an icon or
// a window of the screen onto the clipboard, shows the clipboard's bitmap in
// a small view with a statistics line, and loads and saves tool image files.
#include "glypho/glypho.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/inikeys.h"
#include "common/qxf.h"
#include "common/screencover.h"
#include "common/winraii.h"
#include "glypho/filedlg.h"
#include "glypho/glyphmodel.h"
#include "glypho/resource.h"

namespace glypho {

const char szAppName[] = "Glypho";
HINSTANCE hInst = nullptr;
HWND hBMWnd = nullptr;
char szStats[80] = "No Image";
short nBitmapXsize = 32, nBitmapYsize = 32;
bool bDrawStats = true;

namespace {

const char kViewClass[] = "GlyphoBitmapWindow";
const char kFileSpec[] = "*.QXF";

// What the main window keeps between messages.
struct MainState {
  HWND hWndNextViewer = nullptr;
  UINT wFormat = CF_BITMAP;
  UINT CaptureFlag = 0;  // 0, or the command that started the capture
  bool bBlocking = false;
  POINT org = {0, 0};
  POINT len = {0, 0};
  bool bandShown = false;  // the rubber band is on the screen at org, len
  HWND cover = nullptr;    // the screen cover that takes the presses meanwhile
};
MainState g_main;

// --- the image view's place ----------------------------------------------------
void CentreView(HWND main) {
  if (!hBMWnd) return;
  RECT rc;
  GetClientRect(main, &rc);
  MoveWindow(hBMWnd, rc.right / 2 - nBitmapXsize / 2, rc.bottom / 2 - nBitmapYsize / 2,
             nBitmapXsize, nBitmapYsize, TRUE);
}

constexpr DWORD kClipboardPatienceMs = 500;

// Gives the bitmap to the clipboard, which owns it from then on. When the
// clipboard stays busy, beeps and deletes the bitmap: the clipboard keeps
// what it had. False then.
bool PutOnClipboard(HWND owner, UINT format, HBITMAP bitmap) {
  ClipboardOpen clip(owner, kClipboardPatienceMs);
  if (clip.ok() && EmptyClipboard() && SetClipboardData(format, bitmap)) return true;
  DeleteObject(bitmap);
  MessageBeep(0);
  return false;
}

// --- capture ------------------------------------------------------------------
HCURSOR CaptureCursor(UINT flag) {
  return LoadCursor(nullptr, flag == IDM_AREA ? IDC_CROSS : IDC_UPARROW);
}

// The rubber band: an inverted outline of the area, drawn and taken away by
// the same inversion, so that nothing of it is left when the area is copied.
void InvertBand(HWND hwnd, POINT org, POINT len) {
  int ax = std::abs(static_cast<int>(len.x)), ay = std::abs(static_cast<int>(len.y));
  if (ax == 0 || ay == 0) return;
  // A negative extent copies the pixels from org back, org included.
  POINT lo = {len.x < 0 ? org.x + len.x + 1 : org.x, len.y < 0 ? org.y + len.y + 1 : org.y};
  if (ax <= 2 || ay <= 2) {
    InvertBlock(hwnd, lo, POINT{ax, ay});
    return;
  }
  InvertBlock(hwnd, lo, POINT{ax, 1});
  InvertBlock(hwnd, POINT{lo.x, lo.y + ay - 1}, POINT{ax, 1});
  InvertBlock(hwnd, POINT{lo.x, lo.y + 1}, POINT{1, ay - 2});
  InvertBlock(hwnd, POINT{lo.x + ax - 1, lo.y + 1}, POINT{1, ay - 2});
}

void HideBand(HWND hwnd) {
  if (g_main.bandShown) InvertBand(hwnd, g_main.org, g_main.len);
  g_main.bandShown = false;
}

// Back to idle, the cover taken away.
void EndCapture() {
  g_main.bBlocking = false;
  g_main.bandShown = false;
  g_main.CaptureFlag = 0;
  HWND cover = g_main.cover;
  g_main.cover = nullptr;
  CloseScreenCover(cover);
}

// Copies the screen rectangle at org (client coordinates) with the signed
// extent len onto the clipboard; a negative extent mirrors the copy. The
// pixels come from the picture the cover took when the capture began: the
// screen as the user saw it, without the band and whatever else has
// happened since.
void CopyRectangle(HWND hwnd) {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (GetCapture() == hwnd) ReleaseCapture();
  int ax = std::abs(static_cast<int>(g_main.len.x)), ay = std::abs(static_cast<int>(g_main.len.y));
  {
    WindowDC screen(nullptr);
    MemoryDC mem(screen.get());
    MemoryDC shown(screen.get());
    POINT origin = {0, 0};
    HBITMAP picture = ScreenCoverPicture(g_main.cover, &origin);
    Selected source(shown.get(), picture);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), ax, ay);
    if (bitmap && mem.get()) {
      POINT at = g_main.org;
      ClientToScreen(hwnd, &at);
      {
        Selected sel(mem.get(), bitmap);
        if (source.ok())
          StretchBlt(mem.get(), 0, 0, ax, ay, shown.get(), at.x - origin.x, at.y - origin.y,
                     g_main.len.x, g_main.len.y, SRCCOPY);
        else
          StretchBlt(mem.get(), 0, 0, ax, ay, screen.get(), at.x, at.y, g_main.len.x, g_main.len.y,
                     SRCCOPY);
      }
      if (PutOnClipboard(hwnd, g_main.wFormat, bitmap)) InvalidateRect(hwnd, nullptr, TRUE);
    } else {
      if (bitmap) DeleteObject(bitmap);
      MessageBeep(0);
    }
  }
  EndCapture();
  bDrawStats = true;
}

void OnStartCapture(HWND hwnd, UINT command) {
  if (g_main.CaptureFlag != 0) return;
  // Presses over other programs' windows would go to them: the cover takes
  // them all while the capture runs.
  g_main.cover = OpenScreenCover(hwnd, CaptureCursor(command));
  if (!g_main.cover) {
    MessageBeep(0);
    return;
  }
  g_main.CaptureFlag = command;
}

// The cover went (another program took the mouse, the user switched away or
// pressed Escape), or the main window lost a capture of its own: the
// capture is over, with nothing copied.
void OnCaptureChanged(HWND) {
  if (g_main.CaptureFlag == 0) return;
  EndCapture();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void OnLButtonDown(HWND, POINT pt) {
  if (g_main.CaptureFlag != IDM_AREA || g_main.bBlocking) return;
  g_main.bBlocking = true;
  g_main.org = pt;
  g_main.len = POINT{0, 0};
  g_main.bandShown = false;
}

void OnMouseMove(HWND hwnd, POINT pt) {
  if (g_main.CaptureFlag != IDM_AREA || !g_main.bBlocking) return;
  HideBand(hwnd);
  g_main.len = POINT{pt.x - g_main.org.x, pt.y - g_main.org.y};
  InvertBand(hwnd, g_main.org, g_main.len);
  g_main.bandShown = true;
}

void OnLButtonUp(HWND hwnd, POINT pt) {
  if (g_main.CaptureFlag == IDM_AREA) {
    if (!g_main.bBlocking || g_main.len.x == 0 || g_main.len.y == 0) return;
    HideBand(hwnd);
    CopyRectangle(hwnd);
    return;
  }
  if (g_main.CaptureFlag != IDM_ICON && g_main.CaptureFlag != IDM_WINDOW) return;
  POINT screenPt = pt;
  ClientToScreen(hwnd, &screenPt);
  HWND under = WindowBeneathCover(g_main.cover, screenPt);
  RECT r = {0, 0, 0, 0};
  if (under) GetWindowRect(under, &r);
  POINT topLeft = {r.left, r.top};
  ScreenToClient(hwnd, &topLeft);
  CaptureBox box = {topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top};
  if (g_main.CaptureFlag == IDM_ICON) box = IconCaptureBox(box);
  g_main.org = POINT{box.x, box.y};
  g_main.len = POINT{box.cx, box.cy};
  CopyRectangle(hwnd);
}

// --- main window messages ---------------------------------------------------------
void OnCreate(HWND hwnd) {
  g_main = MainState{};
  g_main.hWndNextViewer = SetClipboardViewer(hwnd);
}

void OnDestroy(HWND hwnd) {
  if (g_main.CaptureFlag != 0) EndCapture();
  ChangeClipboardChain(hwnd, g_main.hWndNextViewer);
  g_main.hWndNextViewer = nullptr;
  PostQuitMessage(0);
}

void OnChangeCbChain(WPARAM wp, LPARAM lp) {
  HWND leaving = reinterpret_cast<HWND>(wp);
  if (leaving == g_main.hWndNextViewer)
    g_main.hWndNextViewer = reinterpret_cast<HWND>(lp);
  else if (g_main.hWndNextViewer)
    SendMessage(g_main.hWndNextViewer, WM_CHANGECBCHAIN, wp, lp);
}

void OnDrawClipboard(HWND hwnd, WPARAM wp, LPARAM lp) {
  if (g_main.hWndNextViewer) SendMessage(g_main.hWndNextViewer, WM_DRAWCLIPBOARD, wp, lp);
  // The line is built by the view, which paints after the main window: let
  // the view repaint the main window once more, or the line would describe
  // the clipboard as it was before this change.
  bDrawStats = true;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnPaint(HWND hwnd) {
  PaintDC paint(hwnd);
  HDC dc = paint.get();
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  static const char kTitle[] = "Image statics:";
  TextOutA(dc, 0, 0, kTitle, static_cast<int>(sizeof kTitle - 1));
  TextOutA(dc, 0, tm.tmHeight + tm.tmExternalLeading, szStats,
           static_cast<int>(strnlen(szStats, sizeof szStats)));
}

void OnInitMenuPopup(HMENU menu, LPARAM lp) {
  if (HIWORD(lp) || LOWORD(lp) != 0) return;
  EnableMenuItem(
      menu, IDM_SAVE,
      MF_BYCOMMAND | (IsClipboardFormatAvailable(g_main.wFormat) ? MF_ENABLED : MF_GRAYED));
}

void OnCommand(HWND hwnd, UINT id) {
  switch (id) {
    case IDM_LOAD: LoadFile(hwnd, g_main.wFormat); break;
    case IDM_SAVE: SaveFile(hwnd, g_main.wFormat); break;
    case IDM_ABOUT: DialogBoxParamA(hInst, "ABOUT", hwnd, AboutDlgProc, 0); break;
    case IDM_SIZE: DialogBoxParamA(hInst, "BM_Size", hwnd, SetSizeDlgProc, 0); break;
    case IDM_AREA:
    case IDM_ICON:
    case IDM_WINDOW: OnStartCapture(hwnd, id); break;
    default: break;
  }
}

bool OnSetCursor(HWND, LPARAM) {
  if (g_main.CaptureFlag == 0) return false;
  SetCursor(CaptureCursor(g_main.CaptureFlag));
  return true;
}

POINT PointOf(LPARAM lp) {
  return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

// --- size dialog ------------------------------------------------------------
void OnSizeInit(HWND dlg) {
  SendDlgItemMessageA(dlg, IDD_WIDTH, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(dlg, IDD_HEIGHT, EM_LIMITTEXT, 3, 0);
  SetDlgItemInt(dlg, IDD_WIDTH, static_cast<UINT>(static_cast<unsigned short>(nBitmapXsize)),
                FALSE);
  SetDlgItemInt(dlg, IDD_HEIGHT, static_cast<UINT>(static_cast<unsigned short>(nBitmapYsize)),
                FALSE);
}

void OnSizeOk(HWND dlg) {
  BOOL ok = FALSE;
  UINT w = GetDlgItemInt(dlg, IDD_WIDTH, &ok, FALSE);
  if (!ok) {
    MessageBeep(0);
    return;
  }
  nBitmapXsize = static_cast<short>(w);
  UINT h = GetDlgItemInt(dlg, IDD_HEIGHT, &ok, FALSE);
  if (!ok) {
    MessageBeep(0);
    return;
  }
  nBitmapYsize = static_cast<short>(h);
  HWND main = GetParent(hBMWnd);
  CentreView(main);
  InvalidateRect(main, nullptr, TRUE);
  UpdateWindow(main);
  EndDialog(dlg, 1);
}

// --- Load and Save ------------------------------------------------------------
// Reads a tool image file and returns its bitmap; on failure shows the
// message and returns null.
HBITMAP ReadImage(HWND hwnd, const OFSTRUCT& of, const char* name) {
  File file(CreateFileA(of.szPathName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    OkMessageBox(hwnd, "Cannot open file %s", name);
    return nullptr;
  }
  // The bound is the shell's: the header and at most kQxfMaxBits of bits,
  // so that every picture the shell shows can be loaded here too. Bytes
  // after the bits are not looked at.
  long length = _lfilelength(file.get());
  if (length < 0) length = 0;
  if (length > static_cast<long>(kQxfHeaderSize + kQxfMaxBits))
    length = static_cast<long>(kQxfHeaderSize + kQxfMaxBits);
  unsigned char head[kQxfHeaderSize];
  QxfHeader header;
  DWORD gotHead = 0;
  if (ReadFile(file.get(), head, sizeof head, &gotHead, nullptr) &&
      DecodeQxfHeader(head, gotHead, &header) && CheckQxfHeader(header) == QxfStatus::TooLarge) {
    file.Close();
    OkMessageBox(hwnd, "File %s too large", name);
    return nullptr;
  }
  SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
  GlobalBlock block(static_cast<SIZE_T>(length) + 1);
  if (!block.data()) {
    file.Close();
    OkMessageBox(hwnd, "Cannot allocate memory for %s", name);
    return nullptr;
  }
  DWORD got = 0;
  if (!ReadFile(file.get(), block.data(), static_cast<DWORD>(length), &got, nullptr)) got = 0;
  file.Close();
  // The header decides how many bits are taken, but never more than the
  // file gave: a short file makes no bitmap.
  QxfImage img;
  HBITMAP bitmap = nullptr;
  if (ParseQxf(block.data(), got, &img) == QxfStatus::Ok)
    bitmap = CreateBitmap(img.header.bmWidth, img.header.bmHeight, img.header.bmPlanes,
                          img.header.bmBitsPixel, img.bits);
  if (!bitmap) OkMessageBox(hwnd, "Could not create image", "");
  return bitmap;
}

// The file's bytes for the clipboard's bitmap, or the message that says why
// there are none. Runs with the clipboard open.
const char* ImageFileBytes(UINT format, std::string* bytes) {
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(format));
  BITMAP bm;
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return "Clipboard data has disappeared";
  QxfHeader h;
  QxfStatus st = MakeQxfHeader(bm.bmType, bm.bmWidth, bm.bmHeight, bm.bmWidthBytes, bm.bmPlanes,
                               bm.bmBitsPixel, &h);
  if (st == QxfStatus::TooLarge) return "Image too large for file";
  if (st != QxfStatus::Ok) return "Clipboard data has disappeared";
  uint32_t length = QxfFileLength(h);
  GlobalBlock block(length);
  if (!block.data()) return "Cannot allocate memory";
  EncodeQxfHeader(h, block.data());
  GetBitmapBits(bitmap, static_cast<LONG>(length - kQxfHeaderSize), block.data() + kQxfHeaderSize);
  bytes->assign(reinterpret_cast<const char*>(block.data()), length);
  return nullptr;
}

// Stretches the bitmap into the rectangle. A bitmap of another depth than
// the display's (a loaded file, or one another program made) cannot be
// selected into a context of the display, so it is drawn through a
// device-independent copy instead. False when there is no memory for either.
bool DrawBitmap(HDC dc, HBITMAP bitmap, const BITMAP& bm, const RECT& rc) {
  MemoryDC mem(dc);
  if (!mem.get()) return false;
  {
    Selected sel(mem.get(), bitmap);
    if (sel.ok()) {
      // Shrinking a colour picture by AND-ing its pixels darkens it: only a
      // true black-and-white bitmap is shrunk so.
      SetStretchBltMode(dc, bm.bmPlanes * bm.bmBitsPixel == 1 ? BLACKONWHITE : COLORONCOLOR);
      StretchBlt(dc, 0, 0, rc.right, rc.bottom, mem.get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      return true;
    }
  }
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  GlobalBlock pixels(static_cast<SIZE_T>(bm.bmWidth) * static_cast<SIZE_T>(bm.bmHeight) * 4);
  if (!pixels.data()) return false;
  if (!GetDIBits(mem.get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                 DIB_RGB_COLORS))
    return false;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, rc.right, rc.bottom, 0, 0, bm.bmWidth, bm.bmHeight, pixels.data(), &bi,
                DIB_RGB_COLORS, SRCCOPY);
  return true;
}

}  // namespace

// --- entry -------------------------------------------------------------------------
bool RegisterClasses(HINSTANCE inst) {
  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = inst;
  wc.hIcon = LoadIconA(hInst, szAppName);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = szAppName;
  wc.lpszClassName = szAppName;
  if (!RegisterClassA(&wc)) return false;
  wc.lpfnWndProc = BitmapWndProc;
  wc.hIcon = nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = kViewClass;
  return RegisterClassA(&wc) != 0;
}

HWND CreateMainWindow(HINSTANCE inst, int show) {
  // The menu comes from the resource instance, which the tests point at the
  // program's own resources.
  HWND main = CreateWindowA(szAppName, szAppName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            300, 200, nullptr, LoadMenuA(hInst, szAppName), inst, nullptr);
  if (!main) return nullptr;
  ShowWindow(main, show);
  UpdateWindow(main);
  RECT rc;
  GetClientRect(main, &rc);
  hBMWnd =
      CreateWindowA(kViewClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS,
                    rc.right / 2 - nBitmapXsize / 2, rc.bottom / 2 - nBitmapYsize / 2, nBitmapXsize,
                    nBitmapYsize, main, reinterpret_cast<HMENU>(1), inst, nullptr);
  ShowWindow(hBMWnd, SW_SHOWNORMAL);
  UpdateWindow(hBMWnd);
  return main;
}

void EnterStartDir() {
  char image[120] = "", shell[120] = "";
  GetProfileStringA(ini::kSection, ini::kImageDir, "", image, sizeof image);
  GetProfileStringA(ini::kSection, ini::kMavlenDir, "", shell, sizeof shell);
  std::string dir = GlyphoStartDir(image, shell);
  if (dir.size() > 118) dir.resize(118);
  ChangeDir(dir.c_str());
}

int GlyphoMain(HINSTANCE inst, HINSTANCE prev, int show) {
  hInst = inst;
  if (!prev && !RegisterClasses(inst)) return 0;
  if (!CreateMainWindow(inst, show)) return 0;
  EnterStartDir();
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int ChangeDir(const char* path) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (path[0] && path[1] == ':') {
    const char drive[3] = {upper(path[0]), ':', 0};
    char now[MAX_PATH];
    if (!SetCurrentDirectoryA(drive)) return 0;
    DWORD n = GetCurrentDirectoryA(sizeof now, now);
    if (n == 0 || n >= sizeof now || upper(now[0]) != drive[0]) return 0;
  }
  return SetCurrentDirectoryA(path) ? 1 : 0;
}

int OkMessageBox(HWND hwnd, const char* format, const char* fileName) {
  char text[80];
  std::snprintf(text, sizeof text, format, fileName);
  return MessageBoxA(hwnd, text, szAppName, MB_ICONEXCLAMATION | MB_OK);
}

void InvertBlock(HWND hwnd, POINT org, POINT len) {
  ClientToScreen(hwnd, &org);
  // While a capture runs the cover is what the user sees: the band goes on it.
  if (IsScreenCover(g_main.cover)) {
    WindowDC dc(g_main.cover);
    POINT at = org;
    ScreenToClient(g_main.cover, &at);
    if (dc.get()) PatBlt(dc.get(), at.x, at.y, len.x, len.y, DSTINVERT);
    return;
  }
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!dc) return;
  PatBlt(dc, org.x, org.y, len.x, len.y, DSTINVERT);
  DeleteDC(dc);
}

void PaintWindow(HWND hwnd, HDC dc, UINT format) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  ClipboardOpen clip(hwnd);
  HBITMAP bitmap = clip.ok() ? static_cast<HBITMAP>(GetClipboardData(format)) : nullptr;
  if (!bitmap) {
    std::snprintf(szStats, sizeof szStats, "%s", "No image");
  } else {
    std::snprintf(szStats, sizeof szStats, "%s", "Memory too low");
    BITMAP bm;
    if (GetObjectA(bitmap, sizeof bm, &bm) && DrawBitmap(dc, bitmap, bm, rc))
      std::snprintf(szStats, sizeof szStats, "%s",
                    FormatImageStats(bm.bmWidth, bm.bmHeight, bm.bmPlanes, bm.bmBitsPixel).c_str());
  }
  if (bDrawStats) {
    bDrawStats = false;
    HWND parent = GetParent(hwnd);
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(parent);
  }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: OnCreate(hwnd); return 0;
    case WM_DESTROY: OnDestroy(hwnd); return 0;
    case WM_CHANGECBCHAIN: OnChangeCbChain(wp, lp); return 0;
    case WM_DRAWCLIPBOARD: OnDrawClipboard(hwnd, wp, lp); return 0;
    case WM_SIZE: CentreView(hwnd); return 0;
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(reinterpret_cast<HMENU>(wp), lp); return 0;
    case WM_COMMAND: OnCommand(hwnd, LOWORD(wp)); return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(hwnd, lp)) return TRUE;
      break;
    case WM_LBUTTONDOWN: OnLButtonDown(hwnd, PointOf(lp)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, PointOf(lp)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(hwnd, PointOf(lp)); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(hwnd); return 0;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK BitmapWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PaintDC paint(hwnd);
    PaintWindow(hwnd, paint.get(), CF_BITMAP);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK SetSizeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: OnSizeInit(dlg); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK)
        OnSizeOk(dlg);
      else if (LOWORD(wp) == IDCANCEL)
        EndDialog(dlg, 0);
      else
        return FALSE;
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK AboutDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    EndDialog(dlg, TRUE);
    return TRUE;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

void LoadFile(HWND hwnd, UINT format) {
  std::string name;
  OFSTRUCT of = {};
  of.cBytes = sizeof of;
  if (!DoFileOpenDlg(hInst, hwnd, kFileSpec, kFileSpec + 1, DDL_DIRECTORY | DDL_DRIVES, &name, &of))
    return;
  if (HBITMAP bitmap = ReadImage(hwnd, of, name.c_str())) PutOnClipboard(hwnd, format, bitmap);
}

void SaveFile(HWND hwnd, UINT format) {
  std::string name;
  OFSTRUCT of = {};
  of.cBytes = sizeof of;
  int status = 0;
  if (!DoFileSaveDlg(hInst, hwnd, kFileSpec, kFileSpec + 1, &status, &name, &of)) return;
  if (status == 1) {
    char text[80];
    std::snprintf(text, sizeof text, "Replace existing %s", name.c_str());
    if (MessageBoxA(hwnd, text, szAppName, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  const char* problem = nullptr;
  const char* problemName = "";
  {
    // The clipboard stays open from reading the bitmap until the file is
    // written, so that nobody changes it meanwhile; it is closed before any
    // message, so that no other program waits on our box.
    ClipboardOpen clip(hwnd, kClipboardPatienceMs);
    std::string bytes;
    problem = ImageFileBytes(format, &bytes);
    if (!problem) {
      File file(CreateFileA(of.szPathName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
      problemName = name.c_str();
      if (!file.valid()) {
        problem = "Cannot create file %s";
      } else {
        DWORD wrote = 0;
        if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr))
          wrote = 0;
        file.Close();
        if (wrote < bytes.size()) {
          DeleteFileA(of.szPathName);
          problem = "Not enough disk space for %s";
        }
      }
    }
  }
  if (problem) OkMessageBox(hwnd, problem, problemName);
}

}  // namespace glypho
