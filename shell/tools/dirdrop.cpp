// The drop of a tool on a Dir or Tree tool: its work moves into the
// target's directory.
#include <string>

#include "common/paths.h"
#include "common/textfmt.h"
#include "common/winutil.h"
#include "shell/core/cmdtail.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/maketool.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolsize.h"
#include "shell/core/toolwnd.h"
#include "shell/resources/resource.h"
#include "shell/tools/dirtool.h"

namespace {

constexpr int kFlashNewDocument = 20;
constexpr int kMoveFieldLength = 78;

bool IsDocumentTool(const Tool& t) { return IsType(t, ToolType::File) && !IsRunnable(t.program); }

// The copied-to directory (upper case, closing backslash) followed by the
// file's name and extension.
std::string FileInDirectory(const std::string& directory, const std::string& file) {
  std::string name, ext;
  SplitPath(file, nullptr, nullptr, &name, &ext);
  return directory + name + ext;
}

void ChangeWorkingDirectory(Tool& target, Tool& dropped) {
  SetToolText(dropped.directory, target.directory);
  if (dropped.directory.empty()) {
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return;
  }
  std::string text = FormatText("Directory changed to %s", dropped.directory);
  MessageBoxA(WindowOf(dropped), text.c_str(), kAppName, MB_OK);
  MarkModified();
  RelayoutTool(dropped);
}

// The move happens only when the copy holds all of the file: the copy
// reports success also when the user gave it up half way, and then the
// file and its tool stay as they were (the part copied stays on the disk).
void MoveOk(HWND dialog) {
  std::string file = DialogText(dialog, IDC_MOVE_FILE, kMoveFieldLength + 1);
  std::string directory = DialogText(dialog, IDC_MOVE_DIR, kMoveFieldLength + 1);
  if (file.empty() || directory.empty()) {
    ReportError(nullptr, 0, IDS_MSG_MISSING_ARGUMENTS);
    return;
  }
  if (!ToolOfWindow(GetWindow(dialog, GW_OWNER))) return;
  std::int64_t size = FileSizeOf(file);
  bool whole = false;
  bool copied = CopyFileToDir(file, directory, true, &whole) && whole;
  std::string copy = FileInDirectory(directory, file);
  // The copy's boxes let messages run: the tool is looked up again.
  Tool* tool = ToolOfWindow(GetWindow(dialog, GW_OWNER));
  if (copied && size >= 0 && FileSizeOf(copy) == size) {
    DeleteFileA(file.c_str());
    if (tool) {
      SetToolText(tool->directory, directory);
      SetToolText(tool->program, copy);
      MarkModified();
    }
  }
  EndDialog(dialog, 1);
}

void MoveInit(HWND dialog) {
  Tool* tool = ToolOfWindow(GetWindow(dialog, GW_OWNER));
  if (!tool) return;
  SendDlgItemMessageA(dialog, IDC_MOVE_FILE, EM_LIMITTEXT, kMoveFieldLength, 0);
  SendDlgItemMessageA(dialog, IDC_MOVE_DIR, EM_LIMITTEXT, kMoveFieldLength, 0);
  SetDlgItemTextA(dialog, IDC_MOVE_FILE, tool->program.c_str());
}

}  // namespace

int DropOnDirectory(Tool& target, Tool& dropped) {
  if (IsDocumentTool(dropped))
    MoveDocumentToDir(target, dropped);
  else
    ChangeWorkingDirectory(target, dropped);
  return 1;
}

void MoveDocumentToDir(Tool& target, Tool& document) {
  if (target.directory != document.directory) {
    std::string file = document.program;
    std::string directory = target.directory;
    if (!CopyFileToDir(file, directory, true)) return;
    Tool* copy = LockTool(CopyTool(document));
    if (!copy) return;
    SetToolText(copy->directory, directory);
    SetToolText(copy->program, FileInDirectory(directory, file));
    MarkModified();
    FlashWindowInvert(WindowOf(*copy), kFlashNewDocument);
    return;
  }
  DialogBoxParamA(g_shell.instance, "move", WindowOf(document), MVDLGPROC, 0);
}

INT_PTR CALLBACK MVDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: MoveInit(dialog); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) MoveOk(dialog);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}
