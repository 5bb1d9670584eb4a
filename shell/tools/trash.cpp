#include "shell/tools/trash.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/desk.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/notify.h"
#include "shell/resources/resource.h"
#include "shell/tools/deskremoval.h"
#include "shell/tools/drops.h"
#include "shell/tools/trashrestore.h"
#include "shell/tools/trashstore.h"

namespace {

bool TrashManaged() { return (g_shell.settings & kTrashManagementOff) == 0; }

bool IsBasicDesk(const Tool& t) { return IsType(t, ToolType::Desk) && t.desk == kTopDesk; }

std::string FullPath(const std::string& path) {
  char buffer[MAX_PATH] = {};
  DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  if (n == 0 || n >= sizeof buffer) return path;
  return buffer;
}

std::string DirectoryOf(const std::string& fullPath) {
  std::string::size_type slash = fullPath.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : fullPath.substr(0, slash);
}

std::string NameOf(const std::string& fullPath) {
  std::string::size_type slash = fullPath.find_last_of("\\/");
  return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

std::string WithoutClosingSlash(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool SameDirectory(const std::string& a, const std::string& b) {
  return lstrcmpiA(WithoutClosingSlash(a).c_str(), WithoutClosingSlash(b).c_str()) == 0;
}

// Puts the file into the trash directory. True when a full copy lies there
// now, or when the file lies in the trash already (its delete is for good)
// or does not exist (the delete then tells why). `copied` names the copy
// when one was made.
bool PutIntoTrash(const std::string& program, std::string* copied) {
  std::string full = FullPath(program);
  std::int64_t size = FileSizeOf(full);
  if (size < 0) return true;
  std::string trash = FullPath(GetTrashDir());
  if (SameDirectory(DirectoryOf(full), trash)) return true;
  std::string source = full;
  std::string directory = trash;
  // A file not copied whole (a full disk, a trashed file of that name that
  // cannot be replaced) must not be deleted, or the user loses it; an older
  // trashed file of the same name and size proves nothing.
  bool whole = false;
  if (!CopyFileToDir(source, directory, false, &whole) || !whole) return false;
  std::string copy = WithoutClosingSlash(trash) + "\\" + NameOf(full);
  if (FileSizeOf(copy) != size) return false;
  KeepTrashedDate(full, copy);
  *copied = NameOf(full);
  return true;
}

int AskBox(HWND owner, const std::string& text, const char* caption, UINT style) {
  return MessageBoxA(owner, text.c_str(), caption, style);
}

// One tool of a desk removal: its file question, then the tool. False when
// the user cancelled.
bool AskAndRemove(ToolHandle h) {
  Tool* t = LockTool(h);
  if (!t) return true;
  if (AskRemoveFile(*t) == IDCANCEL) return false;
  if ((t = LockTool(h)) != nullptr) RemoveTool(*t);
  return true;
}

int DropDesk(Tool& trash, Tool& dropped) {
  std::string text = LoadTableText(IDS_REMOVE_DESK);
  if (AskBox(WindowOf(trash), text, "Mavlen - Trash", MB_YESNOCANCEL | MB_DEFBUTTON2) != IDYES)
    return 1;
  ToolHandle droppedHandle = dropped.self;
  DeskId parent = DeskRelative(dropped.desk, DeskRelation::Parent);
  if (parent == 0) parent = kTopDesk;
  RemoveDeskTree(dropped.desk, trash.self, parent, AskAndRemove);
  return LockTool(droppedHandle) ? 1 : 0;
}

// Opens the directory window of the trash at the Trash's run rectangle.
void OpenTrashWindow(HWND owner, const ToolRect& place) {
  if (place.left == -1) {
    OpenDirWindow(owner, nullptr, false, -1, 0, 0, 0);
    return;
  }
  OpenDirWindow(owner, nullptr, false, place.left, place.top, place.right - place.left,
                place.bottom - place.top);
}

void RestoreFiles(HWND dialog) {
  if (!TrashManaged()) {
    ReportError(nullptr, 0, IDS_MSG_TRASH_OFF);
    return;
  }
  Tool* trash = ToolOfWindow(GetParent(dialog));
  if (!trash) trash = ToolOfWindow(GetWindow(dialog, GW_OWNER));
  if (!trash) return;
  HWND owner = WindowOf(*trash);
  ToolRect place = trash->runRect;
  std::string trashDir = GetTrashDir();
  // With no origin known (nothing recorded, or an empty trash) the trash
  // directory's window is all there is to offer.
  std::vector<TrashEntry> contents = TrashContents(trashDir);
  bool anyKnown = false;
  for (const TrashEntry& e : contents) anyKnown = anyKnown || !e.origin.empty();
  if (anyKnown && !RestoreFromTrash(dialog, trashDir, contents)) return;
  if (EnterDir(trashDir)) OpenTrashWindow(owner, place);
}

void OnTrashCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_TRASH_RESTORE: RestoreFiles(dialog); break;
    case IDC_TRASH_EMPTY: EmptyTrash(); break;
    case IDCANCEL: break;
    default: return;
  }
  EndDialog(dialog, id);
}

}  // namespace

int RemoveTool(Tool& tool) {
  if (IsBasicDesk(tool)) {
    ReportError(nullptr, 0, IDS_MSG_BASIC_DESK);
    return 0;
  }
  ToolHandle h = tool.self;
  if (!DeskRemoveTool(tool.desk, h, false)) return 0;
  if (IsType(tool, ToolType::Desk)) DeskUnlink(tool.desk);
  if (HWND w = WindowOf(tool)) {
    SetWindowPos(w, nullptr, tool.x, tool.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(w);
    ShowWindow(w, SW_HIDE);
    DestroyWindow(w);
  }
  Tools().Free(h);
  MarkModified();
  return 1;
}

int AskRemoveFile(Tool& tool) {
  std::string program = ReadToolText(&tool, tool.program);
  if (program.empty()) return 1;
  HWND owner = WindowOf(tool);
  int answer = AskBox(owner, FormatText("Remove file, '%s', too?", program.c_str()),
                      "Mavlen - Remove File", MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
  if (answer != IDYES) return answer;
  std::string copied;
  bool trashed = TrashManaged() && PutIntoTrash(program, &copied);
  if (trashed) NotifyDirContentsChanged(GetTrashDir());
  if (TrashManaged() && !trashed) {
    AskBox(owner,
           FormatText("The file '%s' could not be put into the trash, so it was not deleted.",
                      program.c_str()),
           kAppName, MB_OK | MB_ICONEXCLAMATION);
    return IDNO;
  }
  errno = 0;
  if (std::remove(program.c_str()) == 0) {
    if (!copied.empty()) {
      NoteTrashed(copied, FullPath(program));
      // The index changed after the trash's windows read the copy.
      NotifyDirContentsChanged(GetTrashDir());
    }
    // A window on the file's directory must not go on listing it.
    std::string drive, directory;
    SplitPath(FullPath(program), &drive, &directory, nullptr, nullptr);
    NotifyDirContentsChanged(drive + directory);
    return 1;
  }
  AskBox(owner, std::strerror(errno), kAppName, MB_OK | MB_ICONEXCLAMATION);
  return IDYES;
}

void EmptyTrash() {
  if (!EnterDir(GetTrashDir())) return;
  std::vector<TrashEntry> index = ReadTrashIndex(GetTrashDir());
  WIN32_FIND_DATAA found{};
  std::vector<std::string> names;
  {
    FindHandle find(FindFirstFileA("*.*", &found));
    if (!find) return;
    do {
      // The mask takes hidden, system and archive files besides plain and
      // read-only ones: every file, but no directory.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(find.get(), &found));
  }
  for (const std::string& name : names) {
    if (DeleteFileA(name.c_str())) continue;
    KeepPlatformError();
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
  }
  // A file that would not go keeps its origin.
  if (!index.empty()) KeepTrashIndexFor(GetTrashDir(), index);
  NotifyDirContentsChanged(GetTrashDir());
}

int TrashDrop(Tool& target, POINT, Tool* dropped) {
  if (!dropped) {
    DialogBoxParamA(g_shell.instance, "trash", WindowOf(target), TRASHDLGPROC, 0);
    return 1;
  }
  if (!(g_shell.settings & kRemoveWithoutAsking) &&
      AskBox(WindowOf(*dropped), "Remove tool?", kAppName, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 1;
  if (IsBasicDesk(*dropped)) {
    ReportError(nullptr, 0, IDS_MSG_BASIC_DESK);
    return 1;
  }
  if (IsType(*dropped, ToolType::Desk)) return DropDesk(target, *dropped);
  if (IsType(*dropped, ToolType::File) && AskRemoveFile(*dropped) == IDCANCEL) return 1;
  return RemoveTool(*dropped) ? 0 : 1;
}

INT_PTR CALLBACK TRASHDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: OnTrashCommand(dialog, LOWORD(wp)); return TRUE;
    default: return FALSE;
  }
}
