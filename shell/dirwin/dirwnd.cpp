#include "shell/dirwin/dirwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>
#include <new>

#include "common/widename.h"
#include "common/widetext.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/launch.h"
#include "shell/core/outsidedrop.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/browse.h"
#include "shell/dirwin/dirsel.h"
#include "shell/dirwin/filecmd.h"
#include "shell/dirwin/keepsel.h"
#include "shell/dirwin/readdir.h"
#include "shell/dirwin/watch.h"
#include "shell/resources/resource.h"

namespace {

// Titles are read with at most 143 characters, as MS-DOS paths are.
constexpr int kMaxTitle = 143;
constexpr const char* kAllFiles = "*.*";

// The cascade cell used last (0-3; 4 before the first window) and the file
// patterns last entered in the Partial dialog: both last for one run.
int g_placementSlot = 4;
std::string g_lastPartialSpec;

// What the window procedure gets at WM_CREATE: the record, which the
// window takes over and frees when it is destroyed.
struct CreateParams {
  std::unique_ptr<DirWindow> record;
  std::string title;
};

int CharWidth() { return g_shell.charWidth > 0 ? g_shell.charWidth : 8; }
int LineHeight() { return g_shell.lineHeight > 0 ? g_shell.lineHeight : 16; }

// Lines are drawn in a fixed-pitch font of the system font's cell, each
// character in a cell of charWidth, so that the columns of the Long view
// stand one under the other as their blanks intend (the system font is
// proportional). Made once, kept for the shell's run.
HFONT ListFont() {
  static HFONT font = CreateFontA(LineHeight(), CharWidth(), 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  return font;
}

DirScreenMetrics ScreenMetrics() {
  DirScreenMetrics m;
  m.charWidth = CharWidth();
  m.lineHeight = LineHeight();
  m.cxFrame = GetSystemMetrics(SM_CXFRAME);
  m.cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
  m.cxMin = GetSystemMetrics(SM_CXMIN);
  m.cyMin = GetSystemMetrics(SM_CYMIN);
  m.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  m.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  return m;
}

}  // namespace

std::string DosSpelling(const std::string& directory) {
  char shortPath[MAX_PATH] = {};
  DWORD n = GetShortPathNameA(directory.c_str(), shortPath, sizeof shortPath);
  std::string path = (n > 0 && n < sizeof shortPath) ? shortPath : directory;
  if (!path.empty()) CharUpperBuffA(&path[0], static_cast<DWORD>(path.size()));
  if (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path.substr(0, kMaxTitle);
}

namespace {

std::string CurrentDosDirectory() {
  char current[MAX_PATH] = {};
  DWORD n = GetCurrentDirectoryA(sizeof current, current);
  if (n == 0 || n >= sizeof current) return std::string();
  return DosSpelling(current);
}

// The title: the directory as MS-DOS spells it, or with long names its
// long form in full Unicode.
void ShowTitle(HWND w, const std::string& dosPath) {
  if (!LongNamesOn()) {
    SetWindowTextA(w, dosPath.c_str());
    return;
  }
  std::wstring shortPath = WideFromAnsi(dosPath);
  DWORD n = GetLongPathNameW(shortPath.c_str(), nullptr, 0);
  std::wstring longPath(n, L'\0');
  if (n == 0 || GetLongPathNameW(shortPath.c_str(), &longPath[0], n) >= n) {
    SetWindowTextA(w, dosPath.c_str());
    return;
  }
  longPath.resize(wcslen(longPath.c_str()));
  SetWindowTextW(w, longPath.c_str());
}

// Reads the list of the window again: the selection, the cursor and the
// anchor go. The record, or null when the window was closed while the box
// of a listing that ran out of memory was up (the entries read so far
// stay).
DirWindow* ReadList(HWND w) {
  DirWindow* dw = DirWindowOf(w);
  if (!dw) return nullptr;
  dw->readAt = GetTickCount();
  PaceReadElsewhere(dw->watchPace);
  dw->entries.clear();
  dw->count = 0;
  dw->anchor = 0;
  dw->cursor = 0;
  dw->state &= ~(kCursorShown | kAllSelected | kExtendedSelection);
  std::vector<DirEntry> entries;
  const bool directories = ShowsDirectories(*dw);
  const int sortKey = dw->view.sortKey;
  if (ReadDirectory(dw->view.fileSpec, sortKey, entries) && directories &&
      !AddDirectoryLines(sortKey, entries))
    ReportError("dirwnd", __LINE__, IDS_MSG_LOW_MEMORY);
  dw = DirWindowOf(w);
  if (!dw) return nullptr;
  dw->entries = std::move(entries);
  dw->count = static_cast<int>(dw->entries.size());
  dw->nameChars = LongNamesOn() ? NameColumnChars(dw->entries) : 0;
  return dw;
}

// A scroll bar is redrawn only when it looks different: a redraw of a shown
// window's frame costs the platform milliseconds. The thumb has one size
// whatever the range, so a bar whose thumb stays at the top looks the same
// over any range.
void SetBar(HWND w, int bar, int max, int pos) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS;
  if (!GetScrollInfo(w, bar, &si)) si.nMin = si.nMax = si.nPos = -1;
  if (si.nMin == 0 && si.nMax == max && si.nPos == pos) return;
  const bool sameLook = si.nMin == 0 && si.nPos == 0 && pos == 0 && si.nMax > 0 && max > 0;
  si.nMin = 0;
  si.nMax = max;
  si.nPos = pos;
  SetScrollInfo(w, bar, &si, !sameLook);
}

void LayoutDirWindow(DirWindow& dw, int clientHeight, int clientWidth) {
  dw.clientHeight = clientHeight;
  dw.clientWidth = clientWidth;
  if (InNameColumns(dw)) {
    // Every row of the window is filled, so nothing scrolls up or down.
    dw.vScrollMax = dw.vScrollPos = 0;
    dw.hScrollMax = ColumnScrollMax(NameColumnsOf(dw));
    dw.hScrollPos = std::min(dw.hScrollPos, dw.hScrollMax);
    SetBar(dw.window, SB_VERT, 0, 0);
    SetBar(dw.window, SB_HORZ, dw.hScrollMax, dw.hScrollPos);
    return;
  }
  dw.vScrollMax = VScrollMaxFor(std::max(dw.count, dw.arriving), clientHeight, LineHeight());
  dw.vScrollPos = std::min(dw.vScrollPos, dw.vScrollMax);
  dw.hScrollMax = HScrollMaxFor(dw.lineWidth, clientWidth, CharWidth());
  dw.hScrollPos = std::min(dw.hScrollPos, dw.hScrollMax);
  SetBar(dw.window, SB_VERT, dw.vScrollMax, dw.vScrollPos);
  SetBar(dw.window, SB_HORZ, dw.hScrollMax, dw.hScrollPos);
}

void Relayout(DirWindow& dw) { LayoutDirWindow(dw, dw.clientHeight, dw.clientWidth); }

// The characters of an 8.3 name's column, which the views' widths allow for.
constexpr int kShortNameChars = 12;

// A window the shell placed grows to show its long names whole, as far as
// the screen's right edge; one the user placed keeps its size.
void WidenForNames(DirWindow& dw) {
  RECT r{};
  if (!GetWindowRect(dw.window, &r)) return;
  DirScreenMetrics m = ScreenMetrics();
  int wanted = DirWindowWidth(m, ViewChars(dw.view.viewColumns) + dw.nameChars - kShortNameChars);
  int width = std::min(wanted, std::max<int>(r.right - r.left, m.screenWidth - r.left));
  if (width <= r.right - r.left) return;
  SetWindowPos(dw.window, nullptr, 0, 0, width, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The list read again, laid out and painted anew.
void ShowListAgain(HWND w) {
  DirWindow* dw = ReadList(w);
  if (!dw) return;
  Relayout(*dw);
  InvalidateRect(w, nullptr, TRUE);
}

bool StoresSettings(const DirWindow& dw) {
  return !(dw.state & kHasOwnerTree) || (dw.view.options & kTreeCompanion);
}

void SettingsChanged(DirWindow& dw) {
  if (StoresSettings(dw)) SaveViewSettings(dw.ownerTool, dw.view, kSaveWholeText);
}

// --- Painting ----------------------------------------------------------------

void PaintRow(HDC dc, const DirWindow& dw, int index, const std::string& line,
              const std::wstring* name) {
  const int cw = CharWidth(), lh = LineHeight();
  const int y = (index - dw.vScrollPos + 1) * lh;
  // The whole row is cleared first, so that a row repainted without erasing
  // loses an old selection or cursor frame.
  RECT row{0, y, std::max(dw.clientWidth, 1), y + lh};
  ExtTextOutA(dc, 0, y, ETO_OPAQUE, &row, "", 0, nullptr);
  const bool selected = dw.entries[static_cast<std::size_t>(index)].selected != 0;
  COLORREF text = 0, back = 0;
  if (selected) {
    text = SetTextColor(dc, RGB(255, 255, 255));
    back = SetBkColor(dc, RGB(0, 0, 0));
  }
  std::vector<INT> cells(line.size(), cw);
  int x = (1 - dw.hScrollPos) * cw + 1;
  if (name) {
    // A long name in its own column, in its own widths, elided at the
    // column's end; the other columns follow on the grid.
    RECT column{x, y, x + dw.nameChars * cw, y + lh};
    ExtTextOutW(dc, 0, y, ETO_OPAQUE, &column, L"", 0, nullptr);
    DrawWideLine(dc, *name, column);
    x += dw.nameChars * cw;
  }
  ExtTextOutA(dc, x, y, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), cells.data());
  if (selected) {
    SetTextColor(dc, text);
    SetBkColor(dc, back);
  }
}

// The wide form of the name an entry shows.
std::wstring WideShownName(const DirEntry& e) {
  return e.longName.empty() ? WideFromAnsi(ShownName(e)) : WideFromUtf8(e.longName);
}

void PaintColumns(HDC dc, const DirWindow& dw, const RECT& area) {
  const NameColumns g = NameColumnsOf(dw);
  const int cellWidth = dw.nameChars * CharWidth(), lh = LineHeight();
  // Gaps, the margin and the empty cells are cleared with the rest.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
  for (int column = dw.hScrollPos; column < ColumnCount(g); ++column) {
    const int left = CellOf(g, column * g.rows, dw.hScrollPos).x;
    if (left >= area.right) break;
    if (left + cellWidth <= area.left) continue;
    const int first = column * g.rows, end = std::min(dw.count, first + g.rows);
    for (int i = first; i < end; ++i) {
      const int top = CellOf(g, i, dw.hScrollPos).y;
      if (top >= area.bottom) break;
      if (top + lh <= area.top) continue;
      const DirEntry& e = dw.entries[static_cast<std::size_t>(i)];
      COLORREF text = 0, back = 0;
      if (e.selected) {
        text = SetTextColor(dc, RGB(255, 255, 255));
        back = SetBkColor(dc, RGB(0, 0, 0));
      }
      RECT cell{left, top, left + cellWidth, top + lh};
      ExtTextOutW(dc, 0, top, ETO_OPAQUE, &cell, L"", 0, nullptr);
      std::wstring shown = WideShownName(e);
      if (IsDirectoryLine(e)) shown = L"[" + shown + L"]";
      DrawWideLine(dc, shown, cell);
      if (e.selected) {
        SetTextColor(dc, text);
        SetBkColor(dc, back);
      }
    }
  }
  if ((dw.state & kCursorShown) && dw.count != 0 && dw.cursor != 0 && dw.cursor <= dw.count) {
    CellOrigin at = CellOf(g, dw.cursor - 1, dw.hScrollPos);
    DrawFrameRect(dc, at.x, at.y, at.x + cellWidth - 1, at.y + lh - 1);
  }
}

void OnPaint(DirWindow& dw) {
  PaintDC paint(dw.window);
  HDC dc = paint.get();
  if (!dc) return;
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  MadeSelected pen(dc, CreatePen(PS_DOT, 1, GetTextColor(dc)));
  if (!pen.ok()) return;
  Selected font(dc, ListFont());
  const int cw = CharWidth(), lh = LineHeight();
  const RECT& area = paint.area();
  if (InNameColumns(dw)) {
    PaintColumns(dc, dw, area);
    return;
  }
  int first = std::max(0, static_cast<int>(area.top) / lh + dw.vScrollPos - 1);
  int last = std::min(dw.count, static_cast<int>(area.bottom) / lh + dw.vScrollPos);
  for (int i = first; i < last; ++i) {
    const DirEntry& e = dw.entries[static_cast<std::size_t>(i)];
    if (dw.nameChars > 0) {
      std::string line = FormatEntryLine(e, dw.view.viewColumns & ~kColName);
      std::wstring name = WideShownName(e);
      dw.lineWidth = dw.nameChars + static_cast<int>(line.size());
      PaintRow(dc, dw, i, line, &name);
      continue;
    }
    std::string line = FormatEntryLine(e, dw.view.viewColumns);
    dw.lineWidth = static_cast<int>(line.size());
    PaintRow(dc, dw, i, line, nullptr);
  }
  if ((dw.state & kCursorShown) && dw.count != 0 && dw.cursor != 0) {
    int left = (1 - dw.hScrollPos) * cw;
    int top = (dw.cursor - dw.vScrollPos) * lh;
    DrawFrameRect(dc, left + 1, top, left + dw.lineWidth * cw, top + lh - 1);
  }
}

// --- Scrolling ---------------------------------------------------------------

void OnVScroll(DirWindow& dw, WPARAM wp) {
  int code = LOWORD(wp);
  int thumb = ThumbPosition(dw.window, SB_VERT, dw.vScrollMax, wp);
  int d = VScrollStep(code, thumb, dw.vScrollPos, dw.vScrollMax, dw.clientHeight / LineHeight());
  if (d == 0) return;
  dw.vScrollPos += d;
  ScrollWindow(dw.window, 0, -d * LineHeight(), nullptr, nullptr);
  SetScrollPos(dw.window, SB_VERT, dw.vScrollPos, TRUE);
  UpdateWindow(dw.window);
}

void OnHScroll(DirWindow& dw, WPARAM wp) {
  int code = LOWORD(wp);
  int thumb = ThumbPosition(dw.window, SB_HORZ, dw.hScrollMax, wp);
  if (InNameColumns(dw)) {
    int d = ColumnScrollStep(NameColumnsOf(dw), code, thumb, dw.hScrollPos, dw.hScrollMax);
    if (d == 0) return;
    dw.hScrollPos += d;
    SetScrollPos(dw.window, SB_HORZ, dw.hScrollPos, TRUE);
    InvalidateRect(dw.window, nullptr, FALSE);
    return;
  }
  int d = HScrollStep(code, thumb, dw.hScrollPos, dw.hScrollMax);
  if (d == 0) return;
  ScrollWindow(dw.window, -d * CharWidth(), 0, nullptr, nullptr);
  dw.hScrollPos += d;
  SetScrollPos(dw.window, SB_HORZ, dw.hScrollPos, TRUE);
}

// --- View commands -----------------------------------------------------------

void ResizeForView(DirWindow& dw, unsigned viewColumns) {
  dw.view.viewColumns = viewColumns;
  RECT r{};
  GetWindowRect(dw.window, &r);
  // Long names widen the name column, and the view with it.
  int chars = ViewChars(viewColumns) + std::max(0, dw.nameChars - kShortNameChars);
  int width = DirWindowWidth(ScreenMetrics(), chars);
  if (dw.nameChars > 0) {
    // The scroll position counts characters in one layout and columns in
    // the other. Columns fill the window: the Short view keeps its width.
    dw.hScrollPos = 0;
    if (viewColumns == kViewShort) width = std::max<int>(width, r.right - r.left);
  }
  SetWindowPos(dw.window, nullptr, 0, 0, width, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RefreshDirWindow(dw.window);
}

void SetFileSpec(DirWindow& dw, const std::string& spec) {
  dw.view.fileSpec = spec.substr(0, kMaxFileSpec);
  RefreshDirWindow(dw.window);
}

// The list in memory is sorted again instead of read again: reading costs
// more than the whole sort. Selection and cursor go as with a re-read.
void SortBy(DirWindow& dw, int sortKey) {
  dw.view.sortKey = sortKey;
  ClearSelection(dw.entries);
  dw.anchor = 0;
  dw.cursor = 0;
  dw.state &= ~(kCursorShown | kAllSelected | kExtendedSelection);
  {
    WaitCursor hourglass;
    try {
      SortListing(dw.entries, sortKey);
    } catch (const std::bad_alloc&) {
      HWND w = dw.window;
      ReportError("dirwnd", __LINE__, IDS_MSG_LOW_MEMORY);
      // The window may have been closed while the box was up.
      if (!DirWindowOf(w)) return;
    }
  }
  Relayout(dw);
  InvalidateRect(dw.window, nullptr, TRUE);
}

INT_PTR CALLBACK VIEWPARTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SendDlgItemMessageA(dialog, IDC_VIEWPART_EDIT, EM_LIMITTEXT, kMaxFileSpec, 0);
      SetDlgItemTextA(dialog, IDC_VIEWPART_EDIT, g_lastPartialSpec.c_str());
      return TRUE;
    case WM_COMMAND: {
      WORD id = LOWORD(wp);
      if (id == IDOK) {
        DirWindow* dw = DirWindowOf(GetWindow(dialog, GW_OWNER));
        std::string text = DialogText(dialog, IDC_VIEWPART_EDIT, kMaxFileSpec);
        g_lastPartialSpec = text;
        if (dw) dw->view.fileSpec = text.empty() ? kAllFiles : text;
      } else if (id != IDCANCEL) {
        return FALSE;
      }
      EndDialog(dialog, id);
      return TRUE;
    }
    default: return FALSE;
  }
}

void PartialDialog(HWND w) {
  DialogBoxParamA(g_shell.instance, "Viewpart", w, VIEWPARTDLGPROC, 0);
  RefreshDirWindow(w);
}

// The View command of id; false for any other id. A command may show a
// dialog or a box, and the window may be closed while it is up: its record
// is looked up again before the settings are kept.
bool ViewCommand(DirWindow& dw, int id) {
  HWND w = dw.window;
  switch (id) {
    case IDM_DIR_LONG: ResizeForView(dw, kViewLong); break;
    case IDM_DIR_SHORT: ResizeForView(dw, kViewShort); break;
    case IDM_DIR_ALL: SetFileSpec(dw, kAllFiles); break;
    case IDM_DIR_PARTIAL: PartialDialog(w); break;
    case IDM_DIR_PROGRAMS: SetFileSpec(dw, LoadTableText(IDS_PROGRAM_SPECS)); break;
    case IDM_DIR_BYNAME: SortBy(dw, kSortName); break;
    case IDM_DIR_BYDATE: SortBy(dw, kSortDate); break;
    case IDM_DIR_BYSIZE: SortBy(dw, kSortSize); break;
    case IDM_DIR_BYKIND: SortBy(dw, kSortKind); break;
    case IDM_DIR_UPDATE: RefreshDirWindow(dw.window); return true;
    case IDM_DIR_DIRS:
      dw.view.options ^= kShowDirectories;
      RefreshDirWindow(w);
      break;
    default: return false;
  }
  if (DirWindow* still = DirWindowOf(w)) SettingsChanged(*still);
  return true;
}

void Mark(HMENU menu, int id, bool on) {
  CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// --- Window messages ---------------------------------------------------------

LRESULT OnCreate(HWND w, LPARAM lp) {
  auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
  auto* params = static_cast<CreateParams*>(cs->lpCreateParams);
  if (!params || !params->record) return -1;
  DirWindow* dw = params->record.release();
  SetWindowLongPtrA(w, 0, reinterpret_cast<LONG_PTR>(dw));
  dw->window = w;
  UpdateDirMenu(*dw);
  dw->path = params->title;
  ShowTitle(w, dw->path);
  return 0;
}

void OnClose(DirWindow& dw) {
  if (dw.ownerTool && IsWindow(dw.ownerTool) && StoresSettings(dw))
    SaveViewSettings(dw.ownerTool, dw.view, kSaveWholeText);
  dw.entries.clear();
  DestroyWindow(dw.window);
}

void OnNcDestroy(HWND w) {
  DirWindow* dw = DirWindowOf(w);
  SetWindowLongPtrA(w, 0, 0);
  if (dw && CurrentDirDrag() && GetCapture() == w) CancelDirDrag();
  UnwatchWindow(w);
  delete dw;
}

void OnCommand(DirWindow& dw, WPARAM wp) {
  HWND w = dw.window;
  DirCommand(dw, LOWORD(wp), true);
  // A command may have closed the window, and its record with it.
  if (DirWindow* still = DirWindowOf(w)) UpdateDirMenu(*still);
}

}  // namespace

// The message carries the thumb's place in 16 bits, which a range of more
// than 65535 outgrows: then it is asked of the bar itself.
int ThumbPosition(HWND w, int bar, int max, WPARAM wp) {
  if (max <= 0xFFFF) return static_cast<int>(HIWORD(wp));
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_TRACKPOS;
  if (GetScrollInfo(w, bar, &si)) return si.nTrackPos;
  return static_cast<int>(HIWORD(wp));
}

void UpdateDirMenu(DirWindow& dw) {
  HMENU menu = GetMenu(dw.window);
  if (!menu) return;
  const ViewSettings& v = dw.view;
  Mark(menu, IDM_DIR_LONG, (v.viewColumns & kColSize) != 0);
  Mark(menu, IDM_DIR_SHORT, (v.viewColumns & kColSize) == 0);
  Mark(menu, IDM_DIR_BYNAME, (v.sortKey & 1) != 0);
  Mark(menu, IDM_DIR_BYDATE, (v.sortKey & kSortDate) != 0);
  Mark(menu, IDM_DIR_BYSIZE, (v.sortKey & kSortSize) != 0);
  Mark(menu, IDM_DIR_BYKIND, (v.sortKey & kSortKind) != 0);
  int filter = v.fileSpec == kAllFiles                          ? IDM_DIR_ALL
               : v.fileSpec == LoadTableText(IDS_PROGRAM_SPECS) ? IDM_DIR_PROGRAMS
                                                                : IDM_DIR_PARTIAL;
  for (int id : {IDM_DIR_ALL, IDM_DIR_PARTIAL, IDM_DIR_PROGRAMS}) Mark(menu, id, id == filter);
  Mark(menu, IDM_DIR_DIRS, ShowsDirectories(dw));
}

bool RegisterDirClass(HINSTANCE instance) {
  WNDCLASSA c{};
  c.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;
  c.lpfnWndProc = DIRWNDPROC;
  c.cbWndExtra = sizeof(LONG_PTR);
  c.hInstance = instance;
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszMenuName = "DirWndMenu";
  c.lpszClassName = kDirClass;
  return RegisterClassA(&c) != 0;
}

bool InNameColumns(const DirWindow& dw) {
  return dw.nameChars > 0 && (dw.view.viewColumns & ~kColName) == 0;
}

NameColumns NameColumnsOf(const DirWindow& dw) {
  return LayNameColumns(dw.count, dw.nameChars, dw.clientWidth, dw.clientHeight, CharWidth(),
                        LineHeight());
}

DirWindow* DirWindowOf(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  if (!HasClass(window, kDirClass)) return nullptr;
  return reinterpret_cast<DirWindow*>(GetWindowLongPtrA(window, 0));
}

LRESULT CALLBACK DIRWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) {
    LRESULT made = OnCreate(w, lp);
    if (made == 0) AcceptOutsideDrops(w);
    return made;
  }
  if (msg == WM_DESTROY) RefuseOutsideDrops(w);
  if (msg == WM_NCDESTROY) {
    OnNcDestroy(w);
    return DefWindowProcA(w, msg, wp, lp);
  }
  DirWindow* dw = DirWindowOf(w);
  if (!dw) return DefWindowProcA(w, msg, wp, lp);
  switch (msg) {
    case WM_SIZE: LayoutDirWindow(*dw, HIWORD(lp), LOWORD(lp)); return 0;
    case WM_PAINT: OnPaint(*dw); return 0;
    case WM_CLOSE: OnClose(*dw); return 0;
    case WM_COMMAND: OnCommand(*dw, wp); return 0;
    case WM_VSCROLL: OnVScroll(*dw, wp); return 0;
    case WM_HSCROLL: OnHScroll(*dw, wp); return 0;
    case WM_KEYDOWN:
      if (wp == VK_BACK) {
        GoUpOneLevel(*dw);
        return 0;
      }
      OnDirKeyDown(*dw, wp);
      return 0;
    case WM_LBUTTONDOWN:
      OnDirButtonDown(*dw, TransferMode::Copy, wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_RBUTTONDOWN:
      OnDirButtonDown(*dw, TransferMode::Move, wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_MOUSEMOVE: OnDirMouseMove(*dw); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnDirButtonUp(*dw); return 0;
    case WM_LBUTTONDBLCLK: DirCommand(*dw, IDM_DIR_RUN, false); return 0;
    case WM_RBUTTONDBLCLK: DirCommand(*dw, IDM_DIR_MAKEUSER, false); return 0;
    case WM_DROPFILES: OnDropFiles(w, reinterpret_cast<HDROP>(wp)); return 0;
    default: {
      LRESULT result = 0;
      if (DirFollowMessage(*dw, msg, wp, lp, result)) return result;
      return DefWindowProcA(w, msg, wp, lp);
    }
  }
}

HWND OpenDirWindow(HWND ownerTool, HWND ownerTree, bool companion, int x, int y, int width,
                   int height) {
  CreateParams params;
  try {
    params.record = std::make_unique<DirWindow>();
  } catch (const std::bad_alloc&) {
    ReportError("dirwnd", __LINE__, IDS_MSG_PRIVATE_MEMORY);
    return nullptr;
  }
  DirWindow& dw = *params.record;
  dw.ownerTool = ownerTool;
  if (ownerTree) dw.state |= kHasOwnerTree;
  if (!LoadViewSettings(ownerTool, dw.view)) {
    dw.view = ViewSettings{};
    dw.view.viewColumns = companion ? kViewShort : kViewLong;
  }
  dw.view.options =
      companion ? (dw.view.options | kTreeCompanion) : (dw.view.options & ~kTreeCompanion);
  const bool placed = x == -1;
  if (placed) {
    WindowPlace tree;
    RECT tr{};
    bool hasTree = ownerTree && GetWindowRect(ownerTree, &tr);
    if (hasTree) tree = WindowPlace{tr.left, tr.top, tr.right - tr.left, tr.bottom - tr.top};
    WindowPlace r = PlaceDirWindow(g_placementSlot, ScreenMetrics(), dw.view.viewColumns, companion,
                                   hasTree ? &tree : nullptr);
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
  }
  dw.readAt = GetTickCount();
  // Making and showing a window costs a fifth to a third of reading 10,000
  // files: the files are found on another thread meanwhile, and turned
  // into the list once the window is up. The search goes first, as it
  // takes longest.
  BackgroundListing listing(dw.view.fileSpec, dw.view.sortKey);
  WaitCursor hourglass;
  params.title = CurrentDosDirectory();
  HWND w =
      CreateWindowA(kDirClass, "Directory Tool",
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL, x,
                    y, width, height, nullptr, nullptr, g_shell.instance, &params);
  if (!w) return nullptr;
  // From here on the window owns the record. Its scroll bars are laid out
  // for the files found so far, so that they seldom appear after it is up.
  listing.Collect();
  dw.arriving = static_cast<int>(std::min<std::size_t>(listing.FoundSoFar(), INT_MAX));
  Relayout(dw);
  ShowWindow(w, SW_SHOWNORMAL);
  UpdateWindow(w);
  // Showing hands messages to other windows; one of them may have closed
  // this one, and its record with it.
  if (DirWindowOf(w) != &dw) return nullptr;
  bool read = listing.Take(dw.entries);
  if (read && ShowsDirectories(dw)) read = AddDirectoryLines(dw.view.sortKey, dw.entries);
  dw.arriving = 0;
  if (!read) {
    DestroyWindow(w);
    ReportError("dirwnd", __LINE__, IDS_MSG_LOW_MEMORY);
    return nullptr;
  }
  dw.count = static_cast<int>(dw.entries.size());
  dw.nameChars = LongNamesOn() ? NameColumnChars(dw.entries) : 0;
  dw.watchCookie = WatchDirectory(w, dw.path);
  if (placed && dw.nameChars > kShortNameChars) WidenForNames(dw);
  Relayout(dw);
  // Rows clear their own background: no erasing.
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  return w;
}

int RefreshDirWindow(HWND window) {
  DirWindow* dw = DirWindowOf(window);
  if (!dw) return 0;
  if (!EnterDir(DirWindowPath(window))) return 0;
  ShowListAgain(window);
  return 1;
}

int SetDirWindowPath(HWND window, const std::string& path) {
  DirWindow* dw = DirWindowOf(window);
  if (!dw) return 0;
  if (!EnterDir(path)) return 0;
  // Spelt as every window spells its directory, however the caller did.
  dw->path = LongNamesOn() ? DosSpelling(path) : path.substr(0, kMaxTitle);
  ShowTitle(window, dw->path);
  // The watch moves with the window, before the read, so that no change
  // falls between the two.
  dw->watchCookie = WatchDirectory(window, dw->path);
  ShowListAgain(window);
  return 1;
}

int RereadDirWindow(HWND window) {
  DirWindow* dw = DirWindowOf(window);
  if (!dw) return 0;
  // A directory removed under the window is no error of the user's.
  const DWORD attributes = GetFileAttributesA(dw->path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  KeepCurrentDir keep;
  if (!EnterDir(dw->path)) return 0;
  std::vector<DirEntry> before = std::move(dw->entries);
  ListPlace was{dw->cursor, dw->anchor, dw->vScrollPos};
  const unsigned kept = dw->state & (kCursorShown | kExtendedSelection);
  dw = ReadList(window);
  if (!dw) return 0;
  ListPlace now = CarryListState(before, was, dw->entries);
  dw->cursor = now.cursor;
  dw->anchor = now.anchor;
  dw->vScrollPos = now.top;
  dw->state |= kept & (dw->cursor != 0 ? ~0u : ~kCursorShown);
  ++dw->reReads;
  Relayout(*dw);
  InvalidateRect(window, nullptr, TRUE);
  return 1;
}

int ChangeDirToWindow(HWND window) { return EnterDir(DirWindowPath(window)); }

std::string DirWindowPath(HWND window) {
  if (DirWindow* dw = DirWindowOf(window)) return dw->path;
  char title[kMaxTitle + 1] = {};
  GetWindowTextA(window, title, sizeof title);
  return title;
}

void SaveViewSettings(HWND toolWindow, const ViewSettings& settings, int mode) {
  Tool* tool = ToolOfWindow(toolWindow);
  if (!tool || !(IsType(*tool, ToolType::Dir) || IsType(*tool, ToolType::Tree))) return;
  std::string text = mode == kSaveOptionsOnly
                         ? MergeOptionsByte(ReadToolText(tool, tool->arguments), settings)
                         : ViewSettingsText(settings);
  SetToolText(tool->arguments, text);
  SetState(kModified);
}

int LoadViewSettings(HWND toolWindow, ViewSettings& settings) {
  Tool* tool = ToolOfWindow(toolWindow);
  if (!tool) return 0;
  return ParseViewSettingsText(ReadToolText(tool, tool->arguments), settings) ? 1 : 0;
}

int DirCommand(DirWindow& dw, int id, bool fromMenu) {
  KeepCurrentDir keep;  // commands enter the window's directory to work in it
  if (ViewCommand(dw, id)) return 1;
  if (id == IDM_DIR_RUN && !fromMenu && OpenDirectoryLine(dw)) return 1;
  if (id == IDM_DIR_SELECTALL) {
    SelectAllEntries(dw);
    return 1;
  }
  if ((id >= IDM_DIR_RUN && id <= IDM_DIR_RENAME) ||
      (id >= IDM_DIR_MAKEUSER && id <= IDM_DIR_SPACE))
    return FileCommand(dw, id, fromMenu);
  return 0;
}
