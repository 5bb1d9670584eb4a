#include "shell/dirwin/filecmd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/winraii.h"
#include "shell/core/errors.h"
#include "shell/core/launch.h"
#include "shell/core/maketool.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/rendlg.h"
#include "shell/dirwin/wildcard.h"
#include "shell/resources/resource.h"

namespace {

// The command numbers of DirCommand that are file commands.

// The selected files as MS-DOS names ("NAME.EXT", "NAME." without an
// extension), taken before anything can re-read the list.
std::vector<std::string> SelectedNames(const DirWindow& dw) {
  std::vector<std::string> names;
  for (const DirEntry& e : dw.entries)
    if (e.selected) names.push_back(e.name + "." + e.extension);
  return names;
}

void Dialog(const DirWindow& dw, const char* name, DLGPROC proc) {
  DialogBoxParamA(g_shell.instance, name, dw.window, proc, 0);
}

void CopyMoveDialog(const DirWindow& dw, TransferMode mode, const char* name) {
  DialogBoxParamA(g_shell.instance, name, dw.window, COPYMOVEDLGPROC, static_cast<LPARAM>(mode));
}

// Enter and the left double-click: every selected file runs in turn, in
// the window's directory, until one fails to start.
void RunSelectedFiles(const DirWindow& dw) {
  WaitCursor wait;
  std::string dir = DirWindowPath(dw.window);
  std::string prefix = dir;
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  for (const std::string& name : SelectedNames(dw))
    if (!LaunchProgram(prefix + name, std::string(), dir, 0, nullptr)) break;
}

// Making a tool may show a box, and the window may be closed while it is
// up: what the loop needs is taken from the record first.
void MakeUserTools(const DirWindow& dw) {
  const HWND ownerTool = dw.ownerTool;
  std::string dir = DirWindowPath(dw.window);
  bool first = true;
  for (const std::string& name : SelectedNames(dw)) {
    if (!MakeUserTool(ownerTool, dir, name, first)) break;
    first = false;
  }
}

// The new Dir tool opens its directory in the view this window has.
void MakeDirectoryTool(const DirWindow& dw) {
  const HWND w = dw.window;
  const ViewSettings view = dw.view;
  HWND made = MakeDirTool(dw.ownerTool, DirWindowPath(w), false);
  if (made) SaveViewSettings(made, view, kSaveWholeText);
  if (DirWindow* still = DirWindowOf(w)) still->madeDirTool = made;
}

void ShowDiskSpaceUsed(const DirWindow& dw) {
  std::string text = DiskSpaceText(LoadTableText(IDS_DISK_SPACE), DiskSpaceOf(dw.entries));
  MessageBoxA(dw.window, text.c_str(), "Disk Space", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int FileCommand(DirWindow& dw, int id, bool fromMenu) {
  // A file whose long name the code page cannot hold and that has no short
  // name is shown but cannot be reached: say so rather than act on less
  // than the selection (Run and Load from the menu start a typed command).
  const bool onSelection = !(fromMenu && id == IDM_DIR_RUN) && id != IDM_DIR_LOAD &&
                           id != IDM_DIR_MAKEDIR && id != IDM_DIR_SPACE;
  if (onSelection && std::any_of(dw.entries.begin(), dw.entries.end(),
                                 [](const DirEntry& e) { return e.selected && e.unusable; })) {
    ReportError("filecmd", __LINE__, IDS_MSG_UNUSABLE_NAME);
    return 1;
  }
  switch (id) {
    case IDM_DIR_RUN:
      if (fromMenu)
        Dialog(dw, "Run", RUNLOADDLGPROC);
      else
        RunSelectedFiles(dw);
      return 1;
    case IDM_DIR_LOAD: Dialog(dw, "Load", RUNLOADDLGPROC); return 1;
    case IDM_DIR_COPY: CopyMoveDialog(dw, TransferMode::Copy, "FileCopy"); return 1;
    case IDM_DIR_MOVE: CopyMoveDialog(dw, TransferMode::Move, "FileMove"); return 1;
    case IDM_DIR_DELETE: Dialog(dw, "Delete", DELETEDLGPROC); return 1;
    case IDM_DIR_RENAME: Dialog(dw, "Rename", RENAMEDLGPROC); return 1;
    case IDM_DIR_MAKEUSER: MakeUserTools(dw); return 1;
    case IDM_DIR_MAKEDIR: MakeDirectoryTool(dw); return 1;
    case IDM_DIR_SPACE: ShowDiskSpaceUsed(dw); return 1;
    default: return 0;
  }
}

void OpenFileCopyDialog(HWND owner) {
  DialogBoxParamA(g_shell.instance, "FileCopy", owner, COPYMOVEDLGPROC,
                  static_cast<LPARAM>(TransferMode::Copy));
}

void OpenRenameDialog(HWND owner, const RenameOwner& half) {
  DialogBoxParamA(g_shell.instance, "Rename", owner, RENAMEDLGPROC,
                  reinterpret_cast<LPARAM>(&half));
}
