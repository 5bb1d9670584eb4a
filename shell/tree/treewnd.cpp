/*
 * Runs the tree windows: painting indented names with connector lines, scrolling, keyboard and
 * mouse selection, placing the companion directory window, and the lifetime of each window's
 * TreeWindow record. OpenTreeWindow loads the drive's tree first, then passes the record as the
 * create parameter; OnCreate stores it in window word 0, and the window owns it once
 * CreateWindowExA returns. Most messages hold the record through RecordInUse, so a window
 * destroyed while a box is up frees its record only when the outermost message returns. Handlers
 * that can show a box check TreeWindowOpen before touching the record again. The companion follows
 * lazily: handlers set followPending and the next paint calls FollowSelection.
 */
#include "shell/tree/treewnd.h"

#include <memory>

#include "common/widename.h"
#include "common/widetext.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/outsidedrop.h"
#include "shell/core/progress.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "shell/tree/treecmd.h"
#include "shell/tree/treefollow.h"
#include "shell/tree/treenav.h"
#include "shell/tree/treescan.h"

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// No bounds check: callers pass a slot from NodeOfLine or a parent already checked against the
// node count.
const DirNode& Node(const DirTree& tree, int slot) {
  return tree.nodes[static_cast<std::size_t>(slot)];
}

// Long names are UTF-8 and go out through the wide function, whatever the
// code page holds; 8.3 names are the code page's own.
void TextOutName(HDC dc, int x, int y, const DirTree& tree, int slot) {
  std::string_view name = ShownName(tree, slot);
  if (!tree.longNames) {
    TextOutA(dc, x, y, name.data(), static_cast<int>(name.size()));
    return;
  }
  // Scripts the tree's font lacks come from a font that has them.
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The box is 32767 pixels wide, so it never cuts a long name short; its height is the font's.
  RECT box{x, y, x + 32767, y + tm.tmHeight};
  DrawWideLine(dc, WideFromUtf8(name), box);
}

void DrawName(HDC dc, const DirTree& tree, int slot, int x, int y, bool selected) {
  if (!selected) {
    TextOutName(dc, x, y, tree, slot);
    return;
  }
  // A selected name is white on black; the old colours come back afterwards, so the next line
  // draws in the DC's own colours.
  COLORREF text = SetTextColor(dc, RGB(255, 255, 255));
  COLORREF back = SetBkColor(dc, RGB(0, 0, 0));
  TextOutName(dc, x, y, tree, slot);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

// Column of the vertical line that joins the children of a node of depth d.
int ConnectorX(int depth, int w) { return (depth - 1) * 3 * w + w / 2 + 1; }

// The names of lines first to last with the lines that join them: a
// vertical line under every ancestor that has further children to come,
// the node's own connector, and the stroke to its name.
bool DrawTreeLines(const TreeWindow& t, HDC dc, int first, int last) {
  const DirTree& tree = t.tree;
  // The pen takes the DC's text colour, so lines match the names; without it nothing is drawn and
  // OnPaint beeps.
  MadeSelected pen(dc, CreatePen(PS_SOLID, 1, GetTextColor(dc)));
  if (!pen.ok()) return false;
  const int w = g_shell.charWidth, h = g_shell.lineHeight;
  for (int i = first; i <= last; ++i) {
    // A line with no node ends the drawing as a failure.
    int slot = NodeOfLine(tree, i);
    if (slot < 0) return false;
    const DirNode& n = Node(tree, slot);
    int y = (i - tree.scrollPos) * h;
    DrawName(dc, tree, slot, 3 * n.depth * w + w / 6, y, i == tree.selected);
    // The cache was checked to hold one tree; the depth still bounds the
    // climb so that no link can keep it going.
    int a = n.parent;
    // Each ancestor that still has a later sibling draws a vertical bar through this row. The walk
    // stops at slot 0, whose own line draws its connector.
    for (int level = n.depth - 1; level > 0 && a > 0 && a < static_cast<int>(tree.nodes.size());
         --level) {
      const DirNode& an = Node(tree, a);
      if (an.nextSibling)
        Line(dc, ConnectorX(an.depth, w), y - h / 6, ConnectorX(an.depth, w), y + h);
      a = an.parent;
    }
    // Example with w = 8 at depth 2: the connector is at 1*3*8 + 4 + 1 = 29, the stroke runs to
    // 49, and the name starts at 48 + 1 = 49.
    int x = ConnectorX(n.depth, w);
    // The connector starts h/6 above the row to meet the line above. It runs the full row when a
    // sibling follows; otherwise it stops halfway, at the stroke.
    Line(dc, x, y - h / 6, x, n.nextSibling ? y + h : y + h / 2);
    if (slot != 0) Line(dc, x, y + h / 2, 3 * n.depth * w + 1, y + h / 2);
  }
  return true;
}

// Zero before OnCreate stores the record and after OnNcDestroy clears it.
TreeWindow* Record(HWND w) { return reinterpret_cast<TreeWindow*>(GetWindowLongPtrA(w, 0)); }

LRESULT OnCreate(HWND w, LPARAM lp) {
  auto* t = static_cast<TreeWindow*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
  SetWindowLongPtrA(w, 0, reinterpret_cast<LONG_PTR>(t));
  t->window = w;
  BuildDrivesMenu(w);
  // Posted, so the companion opens later from the queue rather than inside CreateWindowExA.
  if (LoadViewSettings(t->toolWindow, t->viewSettings) &&
      (t->viewSettings.options & kTreeCompanion))
    PostMessageA(w, WM_COMMAND, IDM_TREE_COMPANION, 0);
  return 0;
}

// The user may close the companion at any time; the tree notices at its
// next message and forgets the wish to have one.
void NoticeClosedCompanion(TreeWindow& t) {
  // Acts only when a companion handle is held and that window no longer exists.
  if (!t.companion || IsWindow(t.companion)) return;
  if (HMENU menu = GetMenu(t.window))
    EnableMenuItem(menu, IDM_TREE_COMPANION, MF_BYCOMMAND | MF_ENABLED);
  t.companion = nullptr;
  t.viewSettings.options &= ~kTreeCompanion;
  SaveViewSettings(t.toolWindow, t.viewSettings, kSaveOptionsOnly);
}

// The companion keeps its size and touches the tree's right edge, or its
// left edge when the right one is too near the side of the screen.
void PlaceCompanion(TreeWindow& t) {
  if (!t.companion || !IsWindow(t.companion)) return;
  RECT tree{}, comp{};
  GetWindowRect(t.window, &tree);
  GetWindowRect(t.companion, &comp);
  int x = tree.right;
  // Example: on a 1024-pixel screen with a minimum window width of 112, a tree whose right edge is
  // at 950 gets the companion on its left, at tree.left minus the companion's width.
  if (x >= GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXMIN))
    x = tree.left - (comp.right - comp.left);
  SetWindowPos(t.companion, nullptr, x, tree.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnSize(TreeWindow& t, int width, int height) {
  SetTreeScrollRange(t, width, height);
  PlaceCompanion(t);
}

void OnActivate(TreeWindow& t, WPARAM wp) {
  // Passing the tree as the insert-after window puts the companion just behind the tree. The
  // message still reaches DefWindowProcA.
  if (LOWORD(wp) == WA_CLICKACTIVE && t.companion && IsWindow(t.companion))
    SetWindowPos(t.companion, t.window, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void OnPaint(TreeWindow& t) {
  {
    PaintDC dc(t.window);
    // A count of -1 means no tree is loaded; a zero line height would divide by zero below.
    if (t.tree.count == -1 || g_shell.lineHeight <= 0) return;
    // Example: with lineHeight 16, scrollPos 10 and an area from 40 to 100, the lines drawn are 11
    // through 16, with 16 capped at count.
    int first = t.tree.scrollPos + dc.area().top / g_shell.lineHeight - 1;
    int last = t.tree.scrollPos + dc.area().bottom / g_shell.lineHeight;
    if (first < 0) first = 0;
    if (last > t.tree.count) last = t.tree.count;
    if (!DrawTreeLines(t, dc.get(), first, last)) MessageBeep(0);
  }
  WatchShownDirs(t);
  if (t.companion && t.followPending) {
    t.followPending = false;
    FollowSelection(t);
  }
}

TreeScroll ScrollOf(const TreeWindow& t) {
  return TreeScroll{t.tree.scrollPos, t.tree.scrollMax, VisibleLines(t)};
}

TreeScrollCode CodeOf(int code) {
  switch (code) {
    case SB_LINEUP: return TreeScrollCode::LineUp;
    case SB_LINEDOWN: return TreeScrollCode::LineDown;
    case SB_PAGEUP: return TreeScrollCode::PageUp;
    case SB_PAGEDOWN: return TreeScrollCode::PageDown;
    case SB_THUMBTRACK: return TreeScrollCode::Track;
    case SB_TOP: return TreeScrollCode::Top;
    case SB_BOTTOM: return TreeScrollCode::Bottom;
    default: return TreeScrollCode::Other;
  }
}

void OnVScroll(TreeWindow& t, WPARAM wp) {
  int thumb = ThumbPosition(t.window, SB_VERT, t.tree.scrollMax, wp);
  ScrollTreeBy(t, TreeScrollChange(ScrollOf(t), CodeOf(LOWORD(wp)), thumb));
}

void OnKeyDown(TreeWindow& t, WPARAM key) {
  DirTree& tree = t.tree;
  TreeKey k;
  switch (key) {
    case VK_RETURN:
      // Any pending paint finishes before the directory window opens.
      UpdateWindow(t.window);
      OpenDirWindowHere(t);
      // Opening may show a box during which this window is destroyed; the record is left alone
      // then.
      if (!TreeWindowOpen(t)) return;
      tree.selected = tree.cursor;
      t.followPending = true;
      CheckSelection(t);
      return;
    case VK_PRIOR: k = TreeKey::PageUp; break;
    case VK_NEXT: k = TreeKey::PageDown; break;
    case VK_END: k = TreeKey::End; break;
    case VK_HOME: k = TreeKey::Home; break;
    case VK_UP: k = TreeKey::Up; break;
    case VK_DOWN: k = TreeKey::Down; break;
    default: return;
  }
  // StepTreeCursor works out both the new cursor and the scroll amount; the scroll is applied
  // first.
  TreeKeyStep step = StepTreeCursor(ScrollOf(t), tree.cursor, tree.count, k);
  ScrollTreeBy(t, step.scrollBy);
  // A scroll repaints and moves the companion: either may show a box, and
  // this window may be closed while it is up.
  if (!TreeWindowOpen(t)) return;
  tree.cursor = step.cursor;
  tree.selected = tree.cursor;
  t.followPending = true;
  CheckSelection(t);
}

void OnMouse(TreeWindow& t, UINT msg, LPARAM lp) {
  DirTree& tree = t.tree;
  if (g_shell.charWidth <= 0 || g_shell.lineHeight <= 0) return;
  // The short casts keep negative client coordinates negative. Example: x = 50 with charWidth 8
  // gives column 6.
  int column = static_cast<short>(LOWORD(lp)) / g_shell.charWidth;
  int line =
      TreeLineAt(static_cast<short>(HIWORD(lp)), g_shell.lineHeight, tree.scrollPos, tree.count);
  if (line < 0) return;
  // The cursor moves on any line hit; the selection changes only when the click lands on the name.
  tree.cursor = line;
  int slot = NodeOfLine(tree, line);
  if (slot < 0 || !TreeNameHit(column, Node(tree, slot).depth)) return;
  // A left double-click opens a directory window without changing the selection.
  if (msg == WM_LBUTTONDBLCLK) {
    OpenDirWindowHere(t);
    return;
  }
  tree.selected = line;
  // A right double-click selects first, then runs the tool, which may end the window.
  if (msg == WM_RBUTTONDBLCLK) {
    MakeDirToolForSelection(t);
    if (!TreeWindowOpen(t)) return;
  }
  CheckSelection(t);
  t.followPending = true;
}

void OnClose(TreeWindow& t) {
  // A scan under way reads into this window's tree: it closes after.
  if (PostponeWhileBusy(t.window, WM_CLOSE, false)) return;
  if (t.toolWindow && IsWindow(t.toolWindow))
    SaveViewSettings(t.toolWindow, t.viewSettings, kSaveOptionsOnly);
  if (t.companion && IsWindow(t.companion)) SendMessageA(t.companion, WM_CLOSE, 0, 0);
  t.companion = nullptr;
  // The cache is saved only when a tree is loaded.
  if (t.tree.count != -1) SaveTreeCache(t.tree);
  // Leads to WM_NCDESTROY, which frees the record or marks it gone.
  DestroyWindow(t.window);
}

void FreeRecord(TreeWindow* t) {
  // The record is deleted after FreeTree releases its tree.
  std::unique_ptr<TreeWindow> owned(t);
  FreeTree(owned->tree);
}

void OnNcDestroy(HWND w) {
  TreeWindow* t = Record(w);
  // Cleared first, so any later message finds no record and goes straight to DefWindowProcA.
  SetWindowLongPtrA(w, 0, 0);
  // A record not yet owned, when creation fails, stays with OpenTreeWindow's unique_ptr.
  if (!t || !t->ownedByWindow) return;
  t->windowGone = true;
  // A nonzero count means a message further up the stack still uses the record; its RecordInUse
  // frees it.
  if (t->inUse == 0) FreeRecord(t);
}

// Holds the record for one message; the last one out frees a record whose
// window went meanwhile.
class RecordInUse {
 public:
  explicit RecordInUse(TreeWindow& t) : t_(t) { ++t_.inUse; }
  ~RecordInUse() {
    // Example: a command (inUse 1) shows a box, and a nested WM_CLOSE (inUse 2) destroys the
    // window. The close's hold drops the count to 1, and the command's hold drops it to 0 and
    // frees the record.
    if (--t_.inUse == 0 && t_.windowGone) FreeRecord(&t_);
  }
  RecordInUse(const RecordInUse&) = delete;
  RecordInUse& operator=(const RecordInUse&) = delete;

 private:
  TreeWindow& t_;
};

bool IsTreeWindow(HWND w) { return HasClass(w, kTreeClass); }

}  // namespace

LRESULT CALLBACK TREEWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) {
    LRESULT made = OnCreate(w, lp);
    // Drops are accepted only when OnCreate returned 0.
    if (made == 0) AcceptOutsideDrops(w);
    return made;
  }
  // No return here: WM_DESTROY goes on through the record path to DefWindowProcA.
  if (msg == WM_DESTROY) RefuseOutsideDrops(w);
  if (msg == WM_DROPFILES) {
    OnDropFiles(w, reinterpret_cast<HDROP>(wp));
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    OnNcDestroy(w);
    return DefWindowProcA(w, msg, wp, lp);
  }
  // Messages that arrive before WM_CREATE find no record.
  TreeWindow* t = Record(w);
  if (!t) return DefWindowProcA(w, msg, wp, lp);
  RecordInUse use(*t);
  NoticeClosedCompanion(*t);
  switch (msg) {
    case WM_SIZE: OnSize(*t, LOWORD(lp), HIWORD(lp)); return 0;
    case WM_MOVE: PlaceCompanion(*t); return 0;
    // Break, so DefWindowProcA still performs the activation.
    case WM_ACTIVATE: OnActivate(*t, wp); break;
    case WM_PAINT: OnPaint(*t); return 0;
    case WM_VSCROLL: OnVScroll(*t, wp); return 0;
    case WM_KEYDOWN: OnKeyDown(*t, wp); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: OnMouse(*t, msg, lp); return 0;
    case WM_COMMAND: TreeCommand(*t, LOWORD(wp)); return 0;
    case WM_CLOSE: OnClose(*t); return 0;
    default: {
      LRESULT result = 0;
      // The follow code gets every other message; `result` carries its return value.
      if (TreeFollowMessage(*t, msg, wp, lp, result)) return result;
      break;
    }
  }
  return DefWindowProcA(w, msg, wp, lp);
}

bool TreeDirectoryAt(HWND window, POINT screen, std::string& path) {
  TreeWindow* t = TreeWindowOf(window);
  if (!t) return false;
  ScreenToClient(window, &screen);
  int line = g_shell.lineHeight > 0
                 ? TreeLineAt(screen.y, g_shell.lineHeight, t->tree.scrollPos, t->tree.count)
                 : -1;
  int node = NodeOfLine(t->tree, line >= 0 ? line : t->tree.selected);
  return node >= 0 &&
         BuildDirPath(path, node, t->tree, DriveLetter(t->tree.drive), false) > 0;
}

bool RegisterTreeClass(HINSTANCE instance) {
  WNDCLASSA c{};
  // CS_DBLCLKS is needed for the double-clicks OnMouse handles; the single extra word holds the
  // record.
  c.style = CS_BYTEALIGNWINDOW | CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = TREEWNDPROC;
  c.cbWndExtra = sizeof(LONG_PTR);
  c.hInstance = instance;
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszMenuName = "TreeWndMenu";
  c.lpszClassName = kTreeClass;
  return RegisterClassA(&c) != 0;
}

HWND OpenTreeWindow(HWND toolWindow, int x, int y, int width, int height) {
  auto t = std::make_unique<TreeWindow>();
  t->toolWindow = toolWindow;
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof cwd, cwd);
  // Clearing bit 0x20 upper-cases the letter: "d:\work" gives 'D', drive 4. A path that does not
  // start with a letter falls back to 3.
  char letter = static_cast<char>(cwd[0] & ~0x20);
  t->tree.drive = letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 3;
  const int loaded = LoadTree(t->tree, t->tree.drive);
  // The unique_ptr frees the record here.
  if (loaded == kTreeScanCancelled) return nullptr;  // the user's choice: nothing to tell
  // Every other result, including -1, frees the tree and reports the same message.
  if (loaded != 1) {
    FreeTree(t->tree);
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return nullptr;
  }
  // The record rides in as the create parameter; ownership stays here until the window exists.
  HWND w = CreateWindowExA(
      0, kTreeClass, "Tree Tool",
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL | WS_CLIPCHILDREN, x, y,
      width, height, nullptr, nullptr, g_shell.instance, t.get());
  if (!w) {
    FreeTree(t->tree);
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return nullptr;
  }
  // From here on, WM_NCDESTROY frees the record.
  t->ownedByWindow = true;
  TreeWindow* record = t.release();
  SetTreeTitle(*record);
  ShowWindow(w, SW_SHOWNORMAL);
  UpdateWindow(w);
  return w;
}

TreeWindow* TreeWindowOf(HWND window) {
  if (!window || !IsTreeWindow(window)) return nullptr;
  return Record(window);
}

// False once the window word was cleared, or when the handle now belongs to some other window.
bool TreeWindowOpen(const TreeWindow& t) { return TreeWindowOf(t.window) == &t; }

namespace {

struct TreeReload {
  int drive = 0;
  HWND skip = nullptr;
};

}  // namespace

// Posting lets each window reload from its own queue after the enumeration returns.
BOOL CALLBACK UPDATETREEONDRIVE(HWND w, LPARAM param) {
  if (!IsTreeWindow(w)) return TRUE;
  const auto* reload = reinterpret_cast<const TreeReload*>(param);
  if (TreeWindowDrive(w) == reload->drive && w != reload->skip)
    PostMessageA(w, WM_COMMAND, static_cast<WPARAM>(IDM_TREE_DRIVE_BASE + reload->drive), 0);
  return TRUE;
}

void ReloadTreesOnDrive(int drive, HWND skipTree) {
  TreeReload reload{drive, skipTree};
  // `reload` lives on this stack; EnumWindows calls back before returning, so the pointer stays
  // valid.
  EnumWindows(UPDATETREEONDRIVE, reinterpret_cast<LPARAM>(&reload));
}

int TreeWindowDrive(HWND window) {
  TreeWindow* t = TreeWindowOf(window);
  return t ? t->tree.drive : 0;
}

BOOL CALLBACK CLOSETREEWINDOW(HWND window, LPARAM) {
  DWORD pid = 0;
  // EnumWindows lists top-level windows of every process, so only this process's tree windows are
  // closed.
  GetWindowThreadProcessId(window, &pid);
  // Sent, so each window has handled WM_CLOSE before the enumeration moves on.
  if (pid == GetCurrentProcessId() && IsTreeWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

void CloseAllTreeWindows() { EnumWindows(CLOSETREEWINDOW, 0); }
