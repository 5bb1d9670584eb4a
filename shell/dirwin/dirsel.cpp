#include "shell/dirwin/dirsel.h"

#include <algorithm>
#include <optional>

#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/launch.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/notify.h"
#include "shell/resources/resource.h"

namespace {

// The drag of files out of a directory window under way, if any; the
// capture is the thread's, so there is at most one.
std::optional<TransferMode> g_drag;
// The cursor shown before a drag began, while the drag cursor is up.
HCURSOR g_cursorBeforeDrag = nullptr;
bool g_dragCursorShown = false;

int LineHeight() { return g_shell.lineHeight > 0 ? g_shell.lineHeight : 16; }
int CharWidth() { return g_shell.charWidth > 0 ? g_shell.charWidth : 8; }

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

DirEntry* EntryAt(DirWindow& dw, int index) {
  if (index < 0 || index >= dw.count || index >= static_cast<int>(dw.entries.size()))
    return nullptr;
  return &dw.entries[static_cast<std::size_t>(index)];
}

void Unselect(DirWindow& dw, int index) {
  if (DirEntry* e = EntryAt(dw, index)) e->selected = 0;
}

void Toggle(DirWindow& dw, int index) {
  if (DirEntry* e = EntryAt(dw, index)) e->selected = e->selected ? 0 : 1;
}

// A new single selection: a wider one goes whole, else only the anchor's.
void DropSingleSelection(DirWindow& dw) {
  if (dw.state & (kExtendedSelection | kAllSelected))
    ClearSelection(dw.entries);
  else
    Unselect(dw, dw.anchor);
  dw.state &= ~kExtendedSelection;
}

enum class KeyKind { None, Select, Move };

void Scroll(DirWindow& dw, int code) {
  SendMessageA(dw.window, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}

// Moves the cursor (and the list) for one key; what kind of key it was.
KeyKind MoveCursor(DirWindow& dw, WPARAM key) {
  switch (key) {
    case VK_RETURN: DirCommand(dw, IDM_DIR_RUN, false); return KeyKind::None;
    case VK_SPACE: return KeyKind::Select;
    case VK_PRIOR:
      Scroll(dw, SB_PAGEUP);
      dw.cursor = std::max(dw.vScrollPos, 1);
      break;
    case VK_NEXT:
      Scroll(dw, SB_PAGEDOWN);
      dw.cursor = std::min(dw.vScrollPos, dw.count);
      break;
    case VK_END:
      Scroll(dw, SB_BOTTOM);
      dw.cursor = dw.count;
      break;
    case VK_HOME:
      Scroll(dw, SB_TOP);
      dw.cursor = 1;
      break;
    case VK_UP:
      if (dw.cursor <= dw.vScrollPos) Scroll(dw, SB_LINEUP);
      if (dw.cursor > 1) --dw.cursor;
      return KeyKind::Select;
    case VK_DOWN:
      // The bottom row shows entry rows - 1 + vScrollPos: from there the
      // list must move up, or the cursor would leave the window.
      if (dw.cursor >= dw.clientHeight / LineHeight() + dw.vScrollPos - 1) Scroll(dw, SB_LINEDOWN);
      if (dw.cursor < dw.count) ++dw.cursor;
      return KeyKind::Select;
    default: return KeyKind::None;
  }
  // An empty list has no line for the cursor.
  dw.cursor = std::min(dw.cursor, dw.count);
  return KeyKind::Move;
}

void SelectAtCursor(DirWindow& dw, WPARAM key) {
  const bool shift = ShiftDown();
  if (!shift && key != VK_SPACE) DropSingleSelection(dw);
  if (dw.cursor != 0 && dw.cursor <= dw.count) {
    if (key == VK_SPACE)
      Toggle(dw, dw.cursor - 1);
    else if (DirEntry* e = EntryAt(dw, dw.cursor - 1))
      e->selected = 1;
    dw.anchor = dw.cursor - 1;
  }
  if (shift) dw.state |= kExtendedSelection;
  dw.state &= ~kAllSelected;
}

// The bare name of an entry as MS-DOS takes it.
std::string BareName(const DirEntry& e) {
  return e.extension.empty() ? e.name : FormatText("%Fs.%Fs", e.name, e.extension);
}

// Message 1002 with the platform's reason; false, so that the loop stops.
bool DosFailure(int line) {
  KeepPlatformError();
  ReportError("dirsel", line, IDS_MSG_DOS_ERROR);
  return false;
}

// One selected file moved or copied; false stops the loop (reported).
bool TransferOne(const std::string& source, const std::string& destination, std::uint64_t size,
                 TransferMode mode) {
  std::string a = source, b = destination;
  if (mode == TransferMode::Move && SameDrive(a, b)) {
    if (MoveFileA(source.c_str(), destination.c_str())) return true;
    DeleteFileA(destination.c_str());
    if (MoveFileA(source.c_str(), destination.c_str())) return true;
    return DosFailure(__LINE__);
  }
  if (!CopyFileKeepDate(source, size, destination)) return false;
  if (mode != TransferMode::Move) return true;
  if (!PathExists(destination)) return DosFailure(__LINE__);
  DeleteFileA(source.c_str());
  return true;
}

void RunWithFirstSelected(DirWindow& source, const Tool& tool) {
  auto first = std::find_if(source.entries.begin(), source.entries.end(),
                            [](const DirEntry& e) { return e.selected != 0; });
  if (first == source.entries.end()) return;
  WaitCursor hourglass;
  std::string dir = DirWindowPath(source.window).substr(0, 78);
  std::string program = ReadToolText(&tool, tool.program);
  std::string arguments = ReadToolText(&tool, tool.arguments);
  ToolRect runRect = tool.runRect;
  int runShow = static_cast<int>(RunShowOf(tool));
  std::string tail = BuildCommandTail(program, arguments, true, BareName(*first), program);
  LaunchProgram(program, tail, dir, runShow, &runRect);
}

}  // namespace

void ClearSelection(std::vector<DirEntry>& entries) {
  for (DirEntry& e : entries) e.selected = 0;
}

void SelectRange(std::vector<DirEntry>& entries, int a, int b) {
  int from = std::max(std::min(a, b), 0);
  int to = std::min(std::max(a, b), static_cast<int>(entries.size()) - 1);
  for (int i = from; i <= to; ++i) entries[static_cast<std::size_t>(i)].selected = 1;
}

int CountSelected(const DirWindow& dw) {
  return static_cast<int>(std::count_if(dw.entries.begin(), dw.entries.end(),
                                        [](const DirEntry& e) { return e.selected != 0; }));
}

void SelectAllEntries(DirWindow& dw) {
  for (DirEntry& e : dw.entries) e.selected = 1;
  dw.state |= kAllSelected;
  InvalidateRect(dw.window, nullptr, TRUE);
}

void OnDirKeyDown(DirWindow& dw, WPARAM key) {
  const HWND w = dw.window;
  KeyKind kind = MoveCursor(dw, key);
  // Enter runs the selected files; a failure shows a box, and the window
  // may be closed while it is up.
  if (kind == KeyKind::None && !DirWindowOf(w)) return;
  if (kind == KeyKind::Select) SelectAtCursor(dw, key);
  if (kind != KeyKind::None) dw.state |= kCursorShown;
  InvalidateRect(w, nullptr, FALSE);
}

void OnDirButtonDown(DirWindow& dw, TransferMode mode, WPARAM keys, int x, int y) {
  if (g_drag) return;
  dw.state &= ~kCursorShown;
  int column = x / CharWidth() + dw.hScrollPos;
  dw.cursor = y / LineHeight() + dw.vScrollPos;
  if (dw.cursor > dw.count) dw.cursor = 0;
  if (dw.cursor != 0 && column <= dw.lineWidth) {
    const bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
    if (shift || ctrl)
      dw.state |= kExtendedSelection;
    else
      DropSingleSelection(dw);
    Toggle(dw, dw.cursor - 1);
    dw.state &= ~kAllSelected;
    if (shift) {
      if (!ctrl) ClearSelection(dw.entries);
      SelectRange(dw.entries, dw.cursor - 1, dw.anchor);
    } else {
      dw.anchor = dw.cursor - 1;
    }
    InvalidateRect(dw.window, nullptr, FALSE);
  }
  g_drag = mode;
}

void OnDirMouseMove(DirWindow& dw) {
  if (!g_drag || GetCapture() != nullptr) return;
  SetCapture(dw.window);
  HCURSOR drag =
      LoadCursorA(g_shell.instance, *g_drag == TransferMode::Copy ? "CpCursor" : "MvCursor");
  if (drag) {
    g_cursorBeforeDrag = SetCursor(drag);
    g_dragCursorShown = true;
  }
}

void OnDirButtonUp(DirWindow& dw) {
  if (!g_drag) return;
  // The drag ends here, before any box: a window that the mouse crosses
  // while the confirmation is up must not take the drag over.
  const TransferMode mode = *g_drag;
  g_drag.reset();
  HWND self = dw.window;
  ReleaseCapture();
  if (g_dragCursorShown) {
    SetCursor(g_cursorBeforeDrag);
    g_dragCursorShown = false;
  }
  POINT at{};
  GetCursorPos(&at);
  HWND under = WindowFromPoint(at);
  if (!under || under == self) return;
  std::string cls = ClassNameOf(under);
  if (cls == kDirClass) {
    if (DirWindow* target = DirWindowOf(under)) TransferSelection(dw, *target, mode);
  } else if (cls == kToolClass) {
    DropFilesOnTool(dw, under);
  } else {
    ReportError(nullptr, 0, IDS_MSG_DROP_REFUSED);
  }
}

std::optional<TransferMode> CurrentDirDrag() { return g_drag; }

void CancelDirDrag() { g_drag.reset(); }

int TransferSelection(DirWindow& source, DirWindow& target, TransferMode mode) {
  HWND sourceWindow = source.window, targetWindow = target.window;
  std::string srcDir = DirWindowPath(sourceWindow);
  std::string dstDir = DirWindowPath(targetWindow);
  if (lstrcmpA(srcDir.c_str(), dstDir.c_str()) == 0) {
    ReportError(nullptr, 0, IDS_MSG_COPY_ONTO_ITSELF);
    return 0;
  }
  AppendIfNotLast(srcDir, "\\");
  AppendIfNotLast(dstDir, "\\");
  std::string question =
      FormatText("%s %ld files to %s", mode == TransferMode::Move ? "Move" : "Copy",
                 CountSelected(source), dstDir);
  if (MessageBoxA(sourceWindow, question.c_str(), "PLEASE CONFIRM",
                  MB_SYSTEMMODAL | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
    return 0;
  // Messages ran while the box was up: the source must still be there.
  DirWindow* still = DirWindowOf(sourceWindow);
  if (!still) return 0;
  {
    WaitCursor hourglass;
    for (const DirEntry& e : still->entries) {
      if (!e.selected) continue;
      std::string bare = BareName(e);
      if (!TransferOne(srcDir + bare, dstDir + bare, e.size, mode)) break;
    }
  }
  // The titles again: a window may have been told of a change meanwhile.
  std::string srcTitle = DirWindowPath(sourceWindow);
  std::string dstTitle = DirWindowPath(targetWindow);
  if (mode == TransferMode::Move) NotifyDirChanged(srcTitle, &srcTitle);
  NotifyDirChanged(dstTitle, &dstTitle);
  return 1;
}

void DropFilesOnTool(DirWindow& source, HWND toolWindow) {
  Tool* tool = ToolOfWindow(toolWindow);
  if (!tool) return;
  switch (TypeOf(*tool)) {
    case ToolType::Trash: DirCommand(source, IDM_DIR_DELETE, false); break;
    case ToolType::File: RunWithFirstSelected(source, *tool); break;
    default: MessageBeep(0); break;
  }
}
