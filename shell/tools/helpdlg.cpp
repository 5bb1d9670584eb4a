/*
 * Shows a built-in help page as a modal dialog whose resource name is one letter; OK or Cancel
 * closes it.
 */
#include "shell/tools/helpdlg.h"

#include "shell/core/shellstate.h"

INT_PTR CALLBACK HELPDLGPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, LOWORD(wp));
      return TRUE;
    default: return FALSE;
  }
}

void ShowHelpPage(char letter, HWND owner) {
  char name[2] = {letter, '\0'};
  DialogBoxParamA(g_shell.instance, name, owner, HELPDLGPROC, 0);
}
