/*
 * Turns a directory window's keys and clicks into cursor moves and selections, and carries a mouse
 * drag of the selected files to where the button comes up. Selection lives in the entries and the
 * window's state bits; MarksOf and PutMarks copy it to and from a SelectionMarks for SelectByKey
 * and SelectByClick. A press only arms g_drag. The first mouse move takes the capture and shows
 * the drag cursor, leaving the shell's windows hands the drag to the platform, and the release
 * drops on a directory window or a tool. Transfers ask first, run TransferOne for each file under
 * a progress scope, then announce the changed directories.
 */
#include "shell/dirwin/dirsel.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/launch.h"
#include "shell/core/progress.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/browse.h"
#include "shell/dirwin/dirtreeops.h"
#include "shell/dirwin/dragout.h"
#include "shell/dirwin/notify.h"
#include "shell/resources/resource.h"

namespace {

// The drag of files out of a directory window under way, if any; the
// capture is the thread's, so there is at most one.
std::optional<TransferMode> g_drag;
// The cursor shown before a drag began, while the drag cursor is up.
HCURSOR g_cursorBeforeDrag = nullptr;
// True only while OnDirMouseMove's drag cursor is up, so each end of a drag restores
// g_cursorBeforeDrag once, and only when a drag cursor was actually set.
bool g_dragCursorShown = false;

// The fallbacks of 16 and 8 pixels apply whenever the shell holds no positive line height or
// character width, so the divisions in MoveCursor and OnDirButtonDown never divide by zero.
int LineHeight() { return g_shell.lineHeight > 0 ? g_shell.lineHeight : 16; }
int CharWidth() { return g_shell.charWidth > 0 ? g_shell.charWidth : 8; }

// The cursor is an entry number counted from 1, with 0 meaning no entry, as OnDirButtonDown sets
// it; the two flags mirror kExtendedSelection and kAllSelected.
SelectionMarks MarksOf(const DirWindow& dw) {
  SelectionMarks m;
  m.count = dw.count;
  m.cursor = dw.cursor;
  m.anchor = dw.anchor;
  m.extended = (dw.state & kExtendedSelection) != 0;
  m.all = (dw.state & kAllSelected) != 0;
  return m;
}

// Both flags are cleared before being set from m, so a selection that SelectByKey or SelectByClick
// has narrowed drops a stale Select All.
void PutMarks(DirWindow& dw, const SelectionMarks& m) {
  dw.cursor = m.cursor;
  dw.anchor = m.anchor;
  dw.state &= ~(kExtendedSelection | kAllSelected);
  if (m.extended) dw.state |= kExtendedSelection;
  if (m.all) dw.state |= kAllSelected;
}

// None when the key was no cursor key, or was Enter, which ran the selection; Select when the
// selection follows the cursor; Move when only the cursor moved.
enum class KeyKind { None, Select, Move };

// MoveCursor in the columns of long names: Left and Right go a column and
// select as Up and Down do; the list moves by whole columns to keep the
// cursor shown.
KeyKind MoveCursorInColumns(DirWindow& dw, WPARAM key) {
  ColumnKey k;
  switch (key) {
    case VK_RETURN: DirCommand(dw, IDM_DIR_RUN, false); return KeyKind::None;
    case VK_SPACE: return KeyKind::Select;
    case VK_PRIOR: k = ColumnKey::PageUp; break;
    case VK_NEXT: k = ColumnKey::PageDown; break;
    case VK_END: k = ColumnKey::End; break;
    case VK_HOME: k = ColumnKey::Home; break;
    case VK_UP: k = ColumnKey::Up; break;
    case VK_DOWN: k = ColumnKey::Down; break;
    case VK_LEFT: k = ColumnKey::Left; break;
    case VK_RIGHT: k = ColumnKey::Right; break;
    default: return KeyKind::None;
  }
  // The cursor moves first and the offset follows it; the scroll bar is touched only when
  // ScrollToShowCursor returns a different offset.
  const NameColumns g = NameColumnsOf(dw);
  dw.cursor = CursorAfterColumnKey(g, k, dw.cursor);
  int pos = ScrollToShowCursor(g, dw.cursor, dw.hScrollPos);
  if (pos != dw.hScrollPos) {
    dw.hScrollPos = pos;
    SetScrollPos(dw.window, SB_HORZ, pos, TRUE);
  }
  // Single steps select as they go, while Home, End and the page keys only move the cursor and
  // leave the selection as it was.
  const bool steps = k == ColumnKey::Up || k == ColumnKey::Down || k == ColumnKey::Left ||
                     k == ColumnKey::Right;
  return steps ? KeyKind::Select : KeyKind::Move;
}

// Moves the cursor (and the list) for one key; what kind of key it was.
KeyKind MoveCursor(DirWindow& dw, WPARAM key) {
  if (InNameColumns(dw)) return MoveCursorInColumns(dw, key);
  DirKey k;
  switch (key) {
    case VK_RETURN: DirCommand(dw, IDM_DIR_RUN, false); return KeyKind::None;
    case VK_SPACE: return KeyKind::Select;
    case VK_PRIOR: k = DirKey::PageUp; break;
    case VK_NEXT: k = DirKey::PageDown; break;
    case VK_END: k = DirKey::End; break;
    case VK_HOME: k = DirKey::Home; break;
    case VK_UP: k = DirKey::Up; break;
    case VK_DOWN: k = DirKey::Down; break;
    default: return KeyKind::None;
  }
  // The scroll is chosen from the old cursor and the rows that fit. WM_VSCROLL is sent, not
  // posted, so the window's scroll handling has already run when CursorAfterDirKey reads
  // vScrollPos on the next line.
  int code = -1;
  switch (ScrollForDirKey(k, dw.cursor, dw.vScrollPos, dw.clientHeight / LineHeight())) {
    case DirScroll::PageUp: code = SB_PAGEUP; break;
    case DirScroll::PageDown: code = SB_PAGEDOWN; break;
    case DirScroll::Top: code = SB_TOP; break;
    case DirScroll::Bottom: code = SB_BOTTOM; break;
    case DirScroll::LineUp: code = SB_LINEUP; break;
    case DirScroll::LineDown: code = SB_LINEDOWN; break;
    case DirScroll::None: break;
  }
  if (code >= 0) SendMessageA(dw.window, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
  dw.cursor = CursorAfterDirKey(k, dw.cursor, dw.count, dw.vScrollPos);
  return k == DirKey::Up || k == DirKey::Down ? KeyKind::Select : KeyKind::Move;
}

// Space passes true as the first flag, and a held Shift passes true as the second; GetKeyState
// sets the high bit for a key that is down, hence the negative test.
void SelectAtCursor(DirWindow& dw, WPARAM key) {
  SelectionMarks m = MarksOf(dw);
  SelectByKey(dw.entries, m, key == VK_SPACE, GetKeyState(VK_SHIFT) < 0);
  PutMarks(dw, m);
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
  // A directory is copied or moved whole by CopyTree or MoveTree, and their 0 stops the loop.
  if (IsDirectoryPath(source))
    return (mode == TransferMode::Move ? MoveTree(source, destination)
                                       : CopyTree(source, destination)) != 0;
  std::string a = source, b = destination;
  // On one drive a move is a rename. MoveFileA fails when the destination exists, so the
  // destination is deleted and the rename tried once more; a second failure is reported.
  if (mode == TransferMode::Move && SameDrive(a, b)) {
    if (MoveFileA(source.c_str(), destination.c_str())) return true;
    DeleteFileA(destination.c_str());
    if (MoveFileA(source.c_str(), destination.c_str())) return true;
    return DosFailure(__LINE__);
  }
  // Across drives, or for a copy, the file is copied. A move deletes the source only once the
  // destination is seen to exist, so a failed copy leaves the source in place.
  if (!CopyFileKeepDate(source, size, destination)) return false;
  if (mode != TransferMode::Move) return true;
  if (!PathExists(destination)) return DosFailure(__LINE__);
  DeleteFileA(source.c_str());
  return true;
}

void RunWithFirstSelected(DirWindow& source, const Tool& tool) {
  // Only the first selected line other than ".." counts; the rest of the selection is ignored.
  auto first = std::find_if(source.entries.begin(), source.entries.end(),
                            [](const DirEntry& e) { return e.selected != 0 && !IsParentLine(e); });
  if (first == source.entries.end()) return;
  // A directory as the first selection refuses the whole run rather than moving on to a file.
  if (IsDirectoryLine(*first)) {
    ReportError(nullptr, 0, IDS_MSG_NOT_FOR_DIRECTORY);
    return;
  }
  WaitCursor hourglass;
  // The program starts in the window's directory, cut to its first 78 characters, with the tool's
  // show state and run rectangle, and with the entry's bare name placed in the command tail by
  // BuildCommandTail.
  std::string dir = DirWindowPath(source.window).substr(0, 78);
  std::string program = ReadToolText(&tool, tool.program);
  std::string arguments = ReadToolText(&tool, tool.arguments);
  ToolRect runRect = tool.runRect;
  int runShow = static_cast<int>(RunShowOf(tool));
  std::string tail = BuildCommandTail(program, arguments, true, BareName(*first), program);
  LaunchProgram(program, tail, dir, runShow, &runRect);
}

}  // namespace

int CountSelected(const DirWindow& dw) {
  return static_cast<int>(
      std::count_if(dw.entries.begin(), dw.entries.end(), [](const DirEntry& e) {
        // ".." is never part of an operation.
        return e.selected != 0 && !IsParentLine(e);
      }));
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
  // Every cursor key shows the cursor again; a key that moved nothing leaves kCursorShown as it
  // was.
  if (kind != KeyKind::None) dw.state |= kCursorShown;
  InvalidateRect(w, nullptr, FALSE);
}

void OnDirButtonDown(DirWindow& dw, TransferMode mode, WPARAM keys, int x, int y) {
  // A second press while a drag is armed, such as the other button, is ignored, so a drag keeps
  // the mode it began with.
  if (g_drag) return;
  // A click hides the keyboard cursor until a key brings it back.
  dw.state &= ~kCursorShown;
  if (InNameColumns(dw)) {
    // After the +1, cursor 0 means the click hit no name.
    dw.cursor = HitNameColumns(NameColumnsOf(dw), x, y, dw.hScrollPos) + 1;
    if (dw.cursor != 0) {
      SelectionMarks m = MarksOf(dw);
      SelectByClick(dw.entries, m, dw.cursor, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
      PutMarks(dw, m);
      InvalidateRect(dw.window, nullptr, FALSE);
    }
    // The drag is armed even on a miss; nothing shows until the next mouse move takes the capture.
    g_drag = mode;
    return;
  }
  // Row and column come from the point and the scroll offsets. For example, y 40 with line height
  // 16 and vScrollPos 3 gives cursor 5, which becomes 0 when the window has only 4 entries.
  int column = x / CharWidth() + dw.hScrollPos;
  dw.cursor = y / LineHeight() + dw.vScrollPos;
  if (dw.cursor > dw.count) dw.cursor = 0;
  // A click to the right of the lines, with the column past lineWidth, keeps the cursor but
  // changes no selection.
  if (dw.cursor != 0 && column <= dw.lineWidth) {
    SelectionMarks m = MarksOf(dw);
    SelectByClick(dw.entries, m, dw.cursor, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
    PutMarks(dw, m);
    InvalidateRect(dw.window, nullptr, FALSE);
  }
  g_drag = mode;
}

// The selection dragged past the shell's windows: the drag goes on as the
// platform's, with the selected files' paths, for any program to take.
void DragSelectionOut(DirWindow& dw) {
  // The shell's own drag ends before the platform's begins, so mouse moves and the button up
  // during DragFilesOut find nothing armed.
  const TransferMode mode = *g_drag;
  g_drag.reset();
  ReleaseCapture();
  if (g_dragCursorShown) {
    SetCursor(g_cursorBeforeDrag);
    g_dragCursorShown = false;
  }
  std::string dir = DirWindowPath(dw.window);
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  // Unusable lines and ".." are left out, and a name with no extension gets no dot.
  std::vector<std::string> paths;
  for (const DirEntry& e : dw.entries)
    if (e.selected && !e.unusable && !IsParentLine(e))
      paths.push_back(dir + e.name + (e.extension.empty() ? "" : "." + e.extension));
  const HWND self = dw.window;
  // Copy is passed as a left-button drag and Move as a right-button one, together with the move
  // flag.
  const DWORD button = mode == TransferMode::Copy ? MK_LBUTTON : MK_RBUTTON;
  DWORD effect = DragFilesOut(paths, mode == TransferMode::Move, button);
  // A program that moved the files took them away from under the window.
  if (MovedAway(effect) && DirWindowOf(self)) RefreshDirWindow(self);
}

void OnDirMouseMove(DirWindow& dw) {
  if (!g_drag) return;
  // With the capture held the drag is under way; each move checks the pointer and hands the drag
  // to the platform once it is off the shell's windows.
  if (GetCapture() == dw.window) {
    POINT at{};
    GetCursorPos(&at);
    if (!OnShellWindow(at)) DragSelectionOut(dw);
    return;
  }
  // Another window's capture is left alone. The capture is taken on the first move after the
  // press, so a plain click never shows the drag cursor.
  if (GetCapture() != nullptr) return;
  SetCapture(dw.window);
  HCURSOR drag =
      LoadCursorA(g_shell.instance, *g_drag == TransferMode::Copy ? "CpCursor" : "MvCursor");
  if (drag) {
    // SetCursor returns the cursor it replaced, and both ends of the drag put that one back.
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
  // A drop back on the source window, or where no window lies, does nothing.
  if (!under || under == self) return;
  std::string cls = ClassNameOf(under);
  // The class of the window under the pointer picks the drop: another directory window takes a
  // copy or move, a tool window its tool's drop, and anything else is refused with a message.
  if (cls == kDirClass) {
    if (DirWindow* target = DirWindowOf(under)) TransferSelection(dw, *target, mode);
  } else if (cls == kToolClass) {
    DropFilesOnTool(dw, under);
  } else {
    ReportError(nullptr, 0, IDS_MSG_DROP_REFUSED);
  }
}

std::optional<TransferMode> CurrentDirDrag() { return g_drag; }

// Only disarms; the capture and the cursor are left as they are.
void CancelDirDrag() { g_drag.reset(); }

int TransferSelection(DirWindow& source, DirWindow& target, TransferMode mode) {
  HWND sourceWindow = source.window, targetWindow = target.window;
  std::string srcDir = DirWindowPath(sourceWindow);
  std::string dstDir = DirWindowPath(targetWindow);
  // The paths are compared with case and before backslashes are added; a window on the same
  // directory is refused.
  if (lstrcmpA(srcDir.c_str(), dstDir.c_str()) == 0) {
    ReportError(nullptr, 0, IDS_MSG_COPY_ONTO_ITSELF);
    return 0;
  }
  AppendIfNotLast(srcDir, "\\");
  AppendIfNotLast(dstDir, "\\");
  std::string question =
      FormatText("%s %ld files to %s", mode == TransferMode::Move ? "Move" : "Copy",
                 CountSelected(source), dstDir);
  // Any answer but OK returns 0 before any file is touched.
  if (MessageBoxA(sourceWindow, question.c_str(), "PLEASE CONFIRM",
                  MB_SYSTEMMODAL | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
    return 0;
  // Messages ran while the box was up: the source must still be there.
  DirWindow* still = DirWindowOf(sourceWindow);
  if (!still) return 0;
  // Taken out of the list first: the work lets messages run, and the
  // window may read its directory again meanwhile.
  std::vector<std::pair<std::string, std::uint64_t>> chosen;
  for (const DirEntry& e : still->entries)
    if (e.selected && !IsParentLine(e)) chosen.emplace_back(BareName(e), e.size);
  {
    WaitCursor hourglass;
    // The hourglass and the progress scope live only for this block, so both are gone before any
    // window is told of the change.
    ProgressScope progress(sourceWindow,
                           mode == TransferMode::Move ? ProgressWork::Move : ProgressWork::Copy,
                           chosen.size());
    for (const auto& [bare, size] : chosen) {
      // A false ProgressStep stops before its file, and a failed transfer stops the rest; files
      // already done stay done and are still announced.
      if (!ProgressStep(bare)) break;
      if (!TransferOne(srcDir + bare, dstDir + bare, size, mode)) break;
    }
  }
  // The titles again: a window may have been told of a change meanwhile.
  std::string srcTitle = DirWindowPath(sourceWindow);
  std::string dstTitle = DirWindowPath(targetWindow);
  // A move changed both directories and a copy only the target. Each window is told with the same
  // path as old and new.
  if (mode == TransferMode::Move) NotifyDirChanged(srcTitle, &srcTitle);
  NotifyDirChanged(dstTitle, &dstTitle);
  // Last come the directory trees that MoveTree moved during the loop.
  AnnounceTreeChanges();
  return 1;
}

namespace {

// The closing separator is kept, so "C:\DOCS\A.TXT" gives "C:\DOCS\" and a bare name gives an
// empty string.
std::string DirectoryPart(const std::string& path) {
  std::string::size_type slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// 0 when the attributes cannot be read; otherwise the high and low halves are joined into one
// 64-bit size.
std::uint64_t SizeOfFile(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A directory as windows on it are titled: no closing backslash but a root's.
std::string TitleOf(std::string dir) {
  while (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace

int TransferFiles(HWND owner, std::string dstDir, const std::vector<std::string>& files,
                  TransferMode mode) {
  // The closing backslash is added first so that dstDir compares with DirectoryPart's result,
  // which keeps one.
  AppendIfNotLast(dstDir, "\\");
  for (const std::string& file : files) {
    // One file already in the destination, compared without case, refuses the whole list before
    // the box appears.
    if (lstrcmpiA(DirectoryPart(file).c_str(), dstDir.c_str()) == 0) {
      ReportError(nullptr, 0, IDS_MSG_COPY_ONTO_ITSELF);
      return 0;
    }
  }
  std::string question =
      FormatText("%s %ld files to %s", mode == TransferMode::Move ? "Move" : "Copy",
                 static_cast<long>(files.size()), dstDir);
  if (MessageBoxA(owner, question.c_str(), "PLEASE CONFIRM",
                  MB_SYSTEMMODAL | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
    return 0;
  // Each directory that files came from, listed once and in title form; a file whose transfer
  // failed adds nothing.
  std::vector<std::string> sourceDirs;
  {
    WaitCursor hourglass;
    ProgressScope progress(
        owner, mode == TransferMode::Move ? ProgressWork::Move : ProgressWork::Copy, files.size());
    for (const std::string& file : files) {
      // The name after the last separator, which also names the destination file.
      std::string name = file.substr(DirectoryPart(file).size());
      if (!ProgressStep(name)) break;
      if (!TransferOne(file, dstDir + name, SizeOfFile(file), mode)) break;
      // TitleOf gives the windows' form: "C:\DOCS\" becomes "C:\DOCS", while "C:\" stays as it is.
      std::string from = TitleOf(DirectoryPart(file));
      if (std::find(sourceDirs.begin(), sourceDirs.end(), from) == sourceDirs.end())
        sourceDirs.push_back(from);
    }
  }
  // A move also changed each source directory; a copy changed only the destination.
  if (mode == TransferMode::Move)
    for (const std::string& dir : sourceDirs) NotifyDirChanged(dir, &dir);
  std::string title = TitleOf(dstDir);
  NotifyDirChanged(title, &title);
  AnnounceTreeChanges();
  return 1;
}

void DropFilesOnTool(DirWindow& source, HWND toolWindow) {
  Tool* tool = ToolOfWindow(toolWindow);
  // A window that holds no tool takes no drop.
  if (!tool) return;
  switch (TypeOf(*tool)) {
    // The Trash runs the window's own Delete command on the selection.
    case ToolType::Trash: DirCommand(source, IDM_DIR_DELETE, false); break;
    case ToolType::File: RunWithFirstSelected(source, *tool); break;
    default: MessageBeep(0); break;
  }
}
