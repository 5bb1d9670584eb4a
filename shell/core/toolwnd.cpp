#include "shell/core/toolwnd.h"

#include <algorithm>

#include "common/widename.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/desk.h"
#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/images.h"
#include "shell/core/labelfont.h"
#include "shell/core/launch.h"
#include "shell/core/outsidedrop.h"
#include "shell/core/placement.h"
#include "shell/core/progicon.h"
#include "shell/core/settings.h"
#include "shell/core/toolfind.h"
#include "shell/core/toolsize.h"

namespace {

constexpr const char* kModule = "tool";
constexpr DWORD kFlashMs = 50;

// The cursor that was current before a press, put back at the release.
HCURSOR g_keptCursor = nullptr;

DropHandler g_handlers[kToolTypeCount] = {};
ToolWindowServices g_services;

HCURSOR ShellCursor(const char* name) {
  HCURSOR c = LoadCursorA(g_shell.instance, name);
  return c ? c : LoadCursorA(nullptr, IDC_ARROW);
}

void SetKeptCursor(const char* name) {
  HCURSOR old = SetCursor(ShellCursor(name));
  if (old) g_keptCursor = old;
}

void RestoreKeptCursor() {
  if (g_keptCursor) SetCursor(g_keptCursor);
}

POINT ScreenPoint(HWND w, LPARAM lp) {
  POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  ClientToScreen(w, &p);
  return p;
}

POINT ClientPoint(LPARAM lp) {
  return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

// The moving outline: R2_NOT inverts, so drawing it twice erases it.
void DrawOutline(HWND w) {
  WindowDC dc(w);
  if (!dc.get()) return;
  RECT r;
  GetClientRect(w, &r);
  int old = SetROP2(dc.get(), R2_NOT);
  MoveToEx(dc.get(), r.left, r.top, nullptr);
  LineTo(dc.get(), r.left, r.bottom - 1);
  LineTo(dc.get(), r.right - 1, r.bottom - 1);
  LineTo(dc.get(), r.right - 1, r.top);
  LineTo(dc.get(), r.left, r.top);
  SetROP2(dc.get(), old);
}

void MoveWindowTo(HWND w, int x, int y, UINT extra = 0) {
  SetWindowPos(w, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | extra);
}

HBITMAP BuiltInPicture(const Tool& t) {
  int base = IsType(t, ToolType::File) ? kUserPictureNameBase : kBasicPictureNameBase;
  std::string name = LoadTableText(static_cast<unsigned>(base + PictureIndex(t.display)));
  if (name.empty()) return nullptr;
  return LoadBitmapA(g_shell.instance, name.c_str());
}

void OnLButtonDown(HWND w, LPARAM lp) {
  Tool* t = ToolOfWindow(w);
  if (!t) return;
  SetKeptCursor("grabcursor");
  if (StateIs(kPickingWindow)) {
    if (g_services.pickWindow) g_services.pickWindow(w, ClientPoint(lp));
    return;
  }
  SetState(kBlankingHeld);
  if (t->dragState != 0) return;
  POINT p = ClientPoint(lp);
  t->dragOffsetX = static_cast<std::int16_t>(-p.x);
  t->dragOffsetY = static_cast<std::int16_t>(-p.y);
  t->dragState = 1;
  SetCapture(w);
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateWindow(w);
  DrawOutline(w);
}

void OnMouseMove(HWND w, LPARAM lp) {
  Tool* t = ToolOfWindow(w);
  if (!t) return;
  if (StateIs(kPickingWindow))
    SetCursor(ShellCursor("sizecursor"));
  else
    SetCursor(ShellCursor(t->dragState != 0 ? "grabcursor" : "movecursor"));
  if (t->dragState == 0) return;
  t->dragState = 2;
  POINT s = ScreenPoint(w, lp);
  DrawOutline(w);
  MoveWindowTo(w, s.x + t->dragOffsetX, s.y + t->dragOffsetY, SWP_NOREDRAW);
  DrawOutline(w);
}

// The release of a moved tool: a drop on the tool under the corner, or a
// new place. False when the dropped tool no longer exists.
bool FinishMove(HWND w, WPARAM keys, LPARAM lp) {
  Tool* t = ToolOfWindow(w);
  ToolHandle self = t->self;
  POINT s = ScreenPoint(w, lp);
  POINT p{s.x + t->dragOffsetX - 1, s.y + t->dragOffsetY - 1};
  bool control = (keys & MK_CONTROL) != 0;
  ToolHandle target = control ? 0 : FindToolAt(p);
  if (target && LockTool(target)) {
    // The drag is over: the tool goes home and shows itself again before
    // the drop's questions and picks, which would otherwise show it
    // unpainted over the tool it was dropped on.
    t->dragState = 0;
    MoveWindowTo(w, t->x, t->y);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (RunTool(target, t, p) == 0) return false;
    t = LockTool(self);
    if (!t) return false;
  } else if (POINT at = PlaceOnScreen(w, p.x + 1, p.y + 1); at.x != t->x || at.y != t->y) {
    // A tool let go almost off the screen comes back onto it, whole.
    MoveWindowTo(w, t->x, t->y);
    UpdateWindow(w);
    if (IsType(*t, ToolType::Desk) && !control) {
      MoveDeskMembers(*t, at.x, at.y);
    } else {
      t->x = static_cast<std::int16_t>(at.x);
      t->y = static_cast<std::int16_t>(at.y);
    }
    MarkModified();
  }
  HWND focus = GetFocus();
  MoveWindowTo(w, t->x, t->y);
  if (focus) SetFocus(focus);
  return true;
}

void OnLButtonUp(HWND w, WPARAM keys, LPARAM lp) {
  ClearState(kBlankingHeld);
  Tool* t = ToolOfWindow(w);
  if (!t || t->dragState == 0) return;
  RestoreKeptCursor();
  ReleaseCapture();
  // The outline is drawn for as long as the button is down; the paint
  // that follows leaves the window's outer pixels alone, so it goes here.
  DrawOutline(w);
  ToolHandle self = t->self;
  if (t->dragState == 2 && !FinishMove(w, keys, lp)) return;
  t = LockTool(self);
  if (!t) return;
  t->dragState = 0;
  InvalidateRect(w, nullptr, FALSE);
}

void OnLButtonDblClk(HWND w, LPARAM lp) {
  Tool* t = ToolOfWindow(w);
  if (!t) return;
  if (t->dragState != 0) {
    DrawOutline(w);
    t->dragState = 0;
    RestoreKeptCursor();
    ReleaseCapture();
  }
  RunTool(t->self, nullptr, ClientPoint(lp));
}

void OnRButtonDown(HWND w) {
  Tool* t = ToolOfWindow(w);
  if (!t) return;
  SetState(kBlankingHeld);
  if (StateIs(kPickingWindow)) {
    if (g_services.cancelPick) g_services.cancelPick();
  } else if (t->dragState != 0) {
    DrawOutline(w);
    t->dragState = 0;
    MoveWindowTo(w, t->x, t->y);
    InvalidateRect(w, nullptr, FALSE);
  }
  SetKeptCursor("grabcursor");
  ReleaseCapture();
}

void OnRButtonUp(HWND w) {
  ClearState(kBlankingHeld);
  Tool* t = ToolOfWindow(w);
  if (t && t->dragState != 0) RestoreKeptCursor();
}

void OnRButtonDblClk(HWND w) {
  Tool* t = ToolOfWindow(w);
  if (t && t->dragState == 0 && g_services.showInfo) g_services.showInfo(*t);
}

}  // namespace

DropHandler* DropHandlerTable() { return g_handlers; }

void SetToolWindowServices(const ToolWindowServices& services) { g_services = services; }

void InstallToolHooks() {
  ModelHooks hooks;
  hooks.report = ReportError;
  hooks.modified = [] { SetState(kModified); };
  hooks.releasePicture = ReleaseToolImage;
  SetModelHooks(hooks);
}

void FlashWindowInvert(HWND window, int count) {
  WindowDC dc(window);
  if (!dc.get()) return;
  RECT r;
  GetClientRect(window, &r);
  for (int i = 0; i < count; ++i) {
    InvertRect(dc.get(), &r);
    GdiFlush();
    // A wait that takes no message but lets the platform put what was drawn
    // on the screen (no input wakes it: the wake mask is empty).
    DWORD start = GetTickCount();
    for (DWORD spent = 0; spent < kFlashMs; spent = GetTickCount() - start)
      MsgWaitForMultipleObjects(0, nullptr, FALSE, kFlashMs - spent, 0);
  }
}

int RunTool(ToolHandle target, Tool* dropped, POINT point) {
  Tool* t = LockTool(target);
  if (!SHELL_ASSERT(t != nullptr, kModule)) return 1;
  // A tool's job may enter directories (a Dir tool's, the trash, a
  // program's working directory); none of them stays current after it.
  KeepCurrentDir keep;
  WaitCursor wait;
  FlashWindowInvert(WindowOf(*t), 2);
  int type = TypeNumber(*t);
  return type < kToolTypeCount && g_handlers[type] ? g_handlers[type](*t, point, dropped) : 1;
}

void DrawFrameRect(HDC dc, int left, int top, int right, int bottom) {
  MoveToEx(dc, left, top, nullptr);
  LineTo(dc, right, top);
  LineTo(dc, right, bottom);
  LineTo(dc, left, bottom);
  LineTo(dc, left, top);
}

void DrawPicture(HDC dc, RECT& rect, HBITMAP bitmap, const TextFont* font) {
  int label = font ? font->height : 0;
  if (bitmap) {
    MemoryDC mem(dc);
    Selected picture(mem.get(), bitmap);
    BITMAP bm{};
    if (picture.ok() && GetObjectA(bitmap, sizeof bm, &bm)) {
      // Colour pictures keep their colours when shrunk; one-bit ones their
      // black lines.
      SetStretchBltMode(dc, bm.bmPlanes * bm.bmBitsPixel > 1 ? COLORONCOLOR : BLACKONWHITE);
      StretchBlt(dc, rect.left, rect.top + label, rect.right - rect.left - 2,
                 rect.bottom - rect.top - label - 2, mem.get(), 0, 0, bm.bmWidth, bm.bmHeight,
                 SRCCOPY);
    }
  }
  rect.right -= 2;
  rect.bottom -= 2;
  FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// A program's icon in the picture's place, as large as the place allows
// and centred in it, on the window's white.
void DrawIconPicture(HDC dc, RECT& rect, HICON icon, const TextFont* font) {
  int label = font ? font->height : 0;
  RECT area{rect.left, rect.top + label, rect.right - 2, rect.bottom - 2};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int side = std::min(area.right - area.left, area.bottom - area.top);
  if (side > 0)
    DrawIconEx(dc, area.left + (area.right - area.left - side) / 2,
               area.top + (area.bottom - area.top - side) / 2, icon, side, side, 0, nullptr,
               DI_NORMAL);
  rect.right -= 2;
  rect.bottom -= 2;
  FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

std::wstring LabelText(const Tool& tool) {
  if (!ShowsDirectory(tool)) return WideFromAnsi(tool.name);
  return LongNamesOn() ? LongPathOf(tool.directory) : WideFromAnsi(tool.directory);
}

int DrawLabel(HDC dc, RECT& rect, const std::wstring& text, const TextFont& font) {
  rect.right -= 1;
  rect.bottom = rect.top + font.height;
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  Rgb c = ColorOf(font.color);
  SetTextColor(dc, RGB(c.red, c.green, c.blue));
  Selected f(dc, font.font);
  if (!f.ok()) {
    rect.right += 1;
    return 0;
  }
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  TextOutW(dc, rect.left + ((rect.right - rect.left - 1) >> 1), rect.top, text.c_str(),
           static_cast<int>(text.size()));
  rect.right += 1;
  return 1;
}

void PaintTool(HWND window) {
  PaintDC paint(window);
  HDC dc = paint.get();
  Tool* t = ToolOfWindow(window);
  if (!dc || !t || t->dragState != 0) return;
  RECT r;
  GetClientRect(window, &r);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT outer{2, 2, r.right, r.bottom}, inner{1, 1, r.right - 1, r.bottom - 1};
  FrameRect(dc, &outer, black);
  FrameRect(dc, &inner, black);

  const bool labelled = ShowsDirectory(*t) || !HasDisplay(*t, kNoName);
  const TextFont* font = ShowsDirectory(*t) ? &g_shell.dirFont
                         : labelled         ? &g_shell.nameFont
                                            : nullptr;
  HICON icon = nullptr;
  if (!HasDisplay(*t, kNoIcon) && !t->picture && HasDefaultPicture(*t)) icon = ProgramIconOf(*t);
  if (icon) {
    DrawIconPicture(dc, r, icon, font);
  } else if (!HasDisplay(*t, kNoIcon)) {
    HBITMAP loaded = t->picture ? nullptr : BuiltInPicture(*t);
    GdiObject owned(loaded);  // loaded for this paint only
    HBITMAP bitmap = t->picture ? static_cast<HBITMAP>(t->picture) : loaded;
    if (bitmap) DrawPicture(dc, r, bitmap, font);
  }
  if (labelled) {
    if (!DrawLabel(dc, r, LabelText(*t), *font)) {
      if (!StateIs(kLowMemoryReported)) {
        SetState(kLowMemoryReported);
        ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
      }
    } else {
      ClearState(kLowMemoryReported);
    }
  }
}

LRESULT CALLBACK EXECWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: PaintTool(w); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(w, lp); return 0;
    case WM_MOUSEMOVE: OnMouseMove(w, lp); return 0;
    case WM_LBUTTONUP: OnLButtonUp(w, wp, lp); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(w, lp); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(w); return 0;
    case WM_RBUTTONUP: OnRButtonUp(w); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(w); return 0;
    case WM_CREATE: AcceptOutsideDrops(w); return 0;
    case WM_DESTROY:
      // Registrations for other programs' drags end with the process; at
      // the close, undoing them one tool at a time is only time lost.
      if (!StateIs(kClosing)) RefuseOutsideDrops(w);
      return 0;
    case WM_DROPFILES: OnDropFiles(w, reinterpret_cast<HDROP>(wp)); return 0;
    case WM_CAPTURECHANGED:
      if (g_services.lostCover) g_services.lostCover(reinterpret_cast<HWND>(lp));
      return 0;
    default: return DefWindowProcA(w, msg, wp, lp);
  }
}

bool RegisterToolClass(HINSTANCE instance) {
  InstallToolHooks();
  WNDCLASSA c{};
  c.style =
      CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_NOCLOSE | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;
  c.lpfnWndProc = EXECWNDPROC;
  c.cbWndExtra = sizeof(LONG_PTR);  // word 0: the tool's handle
  c.hInstance = instance;
  c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1));
  c.lpszClassName = kToolClass;
  return RegisterClassA(&c) != 0;
}
