#include "common/screencover.h"

#include <memory>

#include "common/winraii.h"
#include "common/winutil.h"

namespace {

const char kCoverClass[] = "MavlenScreenCover";

struct Cover {
  HWND owner = nullptr;
  HCURSOR cursor = nullptr;
  HBITMAP picture = nullptr;
  POINT origin = {0, 0};
  int cx = 0, cy = 0;
  bool closing = false;  // taken away by its owner: nothing to tell
  ~Cover() {
    if (picture) DeleteObject(picture);
  }
};

Cover* CoverOf(HWND w) {
  if (!IsScreenCover(w)) return nullptr;
  return reinterpret_cast<Cover*>(GetWindowLongPtrA(w, GWLP_USERDATA));
}

HBITMAP TakeScreen(POINT origin, int cx, int cy) {
  WindowDC screen(nullptr);
  if (!screen.get()) return nullptr;
  HBITMAP picture = CreateCompatibleBitmap(screen.get(), cx, cy);
  if (!picture) return nullptr;
  MemoryDC mem(screen.get());
  if (!mem.get()) {
    DeleteObject(picture);
    return nullptr;
  }
  Selected into(mem.get(), picture);
  BitBlt(mem.get(), 0, 0, cx, cy, screen.get(), origin.x, origin.y, SRCCOPY);
  return picture;
}

void Paint(HWND w, const Cover& c) {
  PaintDC paint(w);
  MemoryDC mem(paint.get());
  if (!mem.get()) return;
  Selected from(mem.get(), c.picture);
  BitBlt(paint.get(), 0, 0, c.cx, c.cy, mem.get(), 0, 0, SRCCOPY);
}

// A capture usually starts from a menu, and a pick from a box: both have
// just closed, and the windows beneath them fill the hole only when they
// repaint, ours as well as other programs'. The picture waits for that,
// or it would keep the menu for the whole capture and in what is captured.
// Only paint messages run meanwhile, so no input reaches anything before
// the cover is up.
void LetTheScreenSettle() {
  const DWORD kSettleMs = 120;
  DWORD start = GetTickCount();
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageA(&m);
    Sleep(10);
  } while (GetTickCount() - start < kSettleMs);
  GdiFlush();
}

// The cover's mouse message, as its owner's own.
void PassOn(HWND w, const Cover& c, UINT msg, WPARAM wp, LPARAM lp) {
  POINT p = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  ClientToScreen(w, &p);
  ScreenToClient(c.owner, &p);
  SendMessageA(c.owner, msg, wp, MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)));
}

// The cover goes on its own: the owner hears of it once the cover is gone.
void GiveUp(HWND w, Cover& c) {
  if (c.closing) return;
  c.closing = true;
  HWND owner = c.owner;
  DestroyWindow(w);
  if (IsWindow(owner)) SendMessageA(owner, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(w));
}

LRESULT CALLBACK CoverProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  Cover* c = reinterpret_cast<Cover*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  if (!c) return DefWindowProcA(w, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: Paint(w, *c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: SetCursor(c->cursor); return TRUE;
    case WM_MOUSEMOVE: SetCursor(c->cursor); [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: PassOn(w, *c, msg, wp, lp); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != w) GiveUp(w, *c);
      return 0;
    case WM_ACTIVATEAPP:
      if (!wp) GiveUp(w, *c);
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) GiveUp(w, *c);
      return 0;
    case WM_NCDESTROY: {
      std::unique_ptr<Cover> gone(c);
      SetWindowLongPtrA(w, GWLP_USERDATA, 0);
      return 0;
    }
    default: return DefWindowProcA(w, msg, wp, lp);
  }
}

bool RegisterCoverClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  if (GetClassInfoA(instance, kCoverClass, &wc)) return true;
  wc.lpfnWndProc = CoverProc;
  wc.hInstance = instance;
  wc.lpszClassName = kCoverClass;
  return RegisterClassA(&wc) != 0;
}

}  // namespace

bool IsScreenCover(HWND window) {
  return window && IsWindow(window) && HasClass(window, kCoverClass);
}

HWND OpenScreenCover(HWND owner, HCURSOR cursor) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!owner || !RegisterCoverClass(instance)) return nullptr;
  auto c = std::make_unique<Cover>();
  c->owner = owner;
  c->cursor = cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
  c->origin = POINT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  c->cx = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  c->cy = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  LetTheScreenSettle();
  c->picture = TakeScreen(c->origin, c->cx, c->cy);
  if (!c->picture) return nullptr;
  HWND w = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kCoverClass, "", WS_POPUP, c->origin.x,
                           c->origin.y, c->cx, c->cy, nullptr, nullptr, instance, nullptr);
  if (!w) return nullptr;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c.release()));
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  SetForegroundWindow(w);
  SetFocus(w);
  SetCapture(w);
  SetCursor(CoverOf(w)->cursor);
  return w;
}

void CloseScreenCover(HWND cover) {
  Cover* c = CoverOf(cover);
  if (!c) return;
  c->closing = true;
  DestroyWindow(cover);
}

HBITMAP ScreenCoverPicture(HWND cover, POINT* origin) {
  Cover* c = CoverOf(cover);
  if (!c) return nullptr;
  if (origin) *origin = c->origin;
  return c->picture;
}

HWND WindowBeneathCover(HWND cover, POINT screenPoint) {
  if (Cover* c = CoverOf(cover)) {
    c->closing = true;
    if (GetCapture() == cover) ReleaseCapture();
    ShowWindow(cover, SW_HIDE);
  }
  return WindowFromPoint(screenPoint);
}
