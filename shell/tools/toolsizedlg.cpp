// The tool size dialog "ToolOpt": the picture size of every tool and the
// amount added to picture-only tools.
#include "shell/tools/toolsizedlg.h"

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "shell/core/desk.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolsize.h"
#include "shell/resources/resource.h"
#include "shell/tools/optvalues.h"

namespace {

// Each edit holds at most three characters, so the values read back are at most 999.
constexpr unsigned kSizeDigits = 3;

BOOL OnInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, IDC_SIZE_SIZE, static_cast<UINT>(g_shell.toolSize), TRUE);
  SetDlgItemInt(dialog, IDC_SIZE_EXTRA, static_cast<UINT>(g_shell.toolExtraSize), TRUE);
  SendDlgItemMessageA(dialog, IDC_SIZE_SIZE, EM_LIMITTEXT, kSizeDigits, 0);
  SendDlgItemMessageA(dialog, IDC_SIZE_EXTRA, EM_LIMITTEXT, kSizeDigits, 0);
  return TRUE;
}

// Text that is no number reads 0.
int ReadNumber(HWND dialog, int id) {
  BOOL number = FALSE;
  // Empty text reads 0, which RepairToolSizes raises to 8 for the size and keeps as the extra
  // amount.
  UINT v = GetDlgItemInt(dialog, id, &number, FALSE);
  return number ? static_cast<int>(v) : 0;
}

void OnOk(HWND dialog) {
  ToolSizeValues v =
      RepairToolSizes(ReadNumber(dialog, IDC_SIZE_SIZE), ReadNumber(dialog, IDC_SIZE_EXTRA));
  // Only a change writes both settings and lays every tool out again; OK with unchanged values
  // just closes the dialog.
  if (v.size != g_shell.toolSize || v.extra != g_shell.toolExtraSize) {
    WaitCursor wait;
    g_shell.toolSize = v.size;
    g_shell.toolExtraSize = v.extra;
    WriteSetting(ini::kToolSize, FormatText("%d", v.size));
    WriteSetting(ini::kToolExtraSize, FormatText("%d", v.extra));
    RelayoutAllTools();
  }
  EndDialog(dialog, 1);
}

void OnCommand(HWND dialog, int id) {
  if (id == IDOK) OnOk(dialog);
  if (id == IDCANCEL) EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK TOOLSIZEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    // Every command counts as handled; ids other than OK and Cancel do nothing.
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp)); return TRUE;
    default: return FALSE;
  }
}

void OpenToolSizeDialog(HWND owner) {
  // Modal: it returns once OK or Cancel ends the dialog, and drops that result.
  DialogBoxParamA(g_shell.instance, "ToolOpt", owner, TOOLSIZEDLGPROC, 0);
}

void RelayoutAllTools() {
  WaitCursor wait;
  // Each tool from the top desk down is laid out again in turn, under the hourglass for the whole
  // walk.
  DeskWalk(kTopDesk, [](Tool& t) {
    RelayoutTool(t);
    return 1;
  });
}
