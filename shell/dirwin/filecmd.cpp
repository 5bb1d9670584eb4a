#include "shell/dirwin/filecmd.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/winraii.h"
#include "shell/core/cmdtail.h"
#include "shell/core/settings.h"
#include "shell/core/errors.h"
#include "shell/core/launch.h"
#include "shell/core/maketool.h"
#include "shell/core/progress.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/browse.h"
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
    if (e.selected && !IsParentLine(e)) names.push_back(e.name + "." + e.extension);
  return names;
}

// What "Open With" asks and what the user answered.
struct OpenWithAnswer {
  std::string file, ext;  // the file as shown, its extension with the dot
  std::string program;
  bool remember = false;
};

std::string Trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string UpperText(std::string s) {
  if (!s.empty()) CharUpperBuffA(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

INT_PTR CALLBACK OPENWITHDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lp);
    auto* a = reinterpret_cast<OpenWithAnswer*>(lp);
    SetDlgItemTextA(dialog, IDC_OPENWITH_FILE, ("Open " + a->file + " with:").c_str());
    SendDlgItemMessageA(dialog, IDC_OPENWITH_PROGRAM, EM_LIMITTEXT, MAX_PATH - 1, 0);
    if (a->ext.size() > 1)
      SetDlgItemTextA(dialog, IDC_OPENWITH_REMEMBER,
                      ("&Always open " + UpperText(a->ext) + " files with it").c_str());
    else
      ShowWindow(GetDlgItem(dialog, IDC_OPENWITH_REMEMBER), SW_HIDE);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  auto* a = reinterpret_cast<OpenWithAnswer*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (LOWORD(wp)) {
    case IDC_OPENWITH_BROWSE: {
      char file[MAX_PATH] = {};
      OPENFILENAMEA ofn{};
      ofn.lStructSize = sizeof ofn;
      ofn.hwndOwner = dialog;
      ofn.lpstrFilter = "Programs\0*.exe;*.com;*.bat;*.pif\0All Files\0*.*\0";
      ofn.lpstrFile = file;
      ofn.nMaxFile = sizeof file;
      ofn.lpstrTitle = "Open With";
      ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
      if (GetOpenFileNameA(&ofn)) SetDlgItemTextA(dialog, IDC_OPENWITH_PROGRAM, file);
      return TRUE;
    }
    case IDOK: {
      char text[MAX_PATH] = {};
      GetDlgItemTextA(dialog, IDC_OPENWITH_PROGRAM, text, sizeof text);
      a->program = Trimmed(text);
      if (a->program.size() > 1 && a->program.front() == '"' && a->program.back() == '"')
        a->program = a->program.substr(1, a->program.size() - 2);
      if (a->program.empty()) {
        MessageBeep(0);
        return TRUE;
      }
      a->remember = IsDlgButtonChecked(dialog, IDC_OPENWITH_REMEMBER) == BST_CHECKED;
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

// The first selected file, opened with a program the user names; the
// program may be kept for the file's type in [extensions], in the form
// "PROGRAM ^.EXT" that every reader of the section takes.
void OpenWithProgram(const DirWindow& dw) {
  std::vector<std::string> names = SelectedNames(dw);
  if (names.empty()) {
    MessageBeep(0);
    return;
  }
  OpenWithAnswer a;
  a.file = names.front();
  if (!a.file.empty() && a.file.back() == '.') a.file.pop_back();
  a.ext = ExtensionOf(a.file);
  const std::string dir = DirWindowPath(dw.window);
  if (DialogBoxParamA(g_shell.instance, "OpenWith", dw.window, OPENWITHDLGPROC,
                      reinterpret_cast<LPARAM>(&a)) != IDOK)
    return;
  WaitCursor wait;
  if (!IsRunnable(a.program)) {
    ReportError(nullptr, 0, IDS_MSG_NOT_RUNNABLE);
    return;
  }
  if (!EnterDir(dir)) return;
  std::string executable, tail;
  if (!ResolveProgram(a.program, executable, tail)) return;
  if (a.remember && a.ext.size() > 1) {
    // The section's value is read up to its first blank: a program whose
    // path holds one is kept by its short path.
    std::string stored = executable;
    if (stored.find(' ') != std::string::npos) {
      char shortPath[MAX_PATH] = {};
      DWORD n = GetShortPathNameA(executable.c_str(), shortPath, sizeof shortPath);
      if (n > 0 && n < sizeof shortPath) stored = shortPath;
    }
    if (stored.find(' ') == std::string::npos)
      WriteProfileText("extensions", a.ext.substr(1).c_str(), stored + " ^" + a.ext);
  }
  std::string prefix = dir;
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  StartProgram(executable, QuotedIfBlank(prefix + a.file), SW_SHOWNORMAL, nullptr);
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
  // No command starts inside another's long work, however it was sent.
  if (ProgressBusy()) {
    MessageBeep(0);
    return 1;
  }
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
  if (RefusedForDirectories(dw, id, fromMenu)) return 1;
  switch (id) {
    case IDM_DIR_RUN:
      if (fromMenu)
        Dialog(dw, "Run", RUNLOADDLGPROC);
      else
        RunSelectedFiles(dw);
      return 1;
    case IDM_DIR_OPENWITH: OpenWithProgram(dw); return 1;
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
