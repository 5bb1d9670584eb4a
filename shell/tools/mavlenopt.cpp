// The general options dialog "mavlenopt" (the Options tool's double-click)
// and the label font changes it starts.
#include "shell/tools/mavlenopt.h"

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "common/winutil.h"
#include "shell/blanker/blanker.h"
#include "shell/blanker/blankmodel.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/tool.h"
#include "shell/resources/resource.h"
#include "shell/tools/fontdlg.h"
#include "shell/tools/options.h"
#include "shell/tools/toolsizedlg.h"

namespace {

// Five digits are enough for the largest value, 65535.
constexpr unsigned kBlankingDigits = 5;
// The setting holds a 16-bit number of seconds.
constexpr UINT kMaxBlanking = 65535;

// Sets the field's text and caps how many characters can be typed into it.
void Fill(HWND dialog, int id, const std::string& text, unsigned limit) {
  SetDlgItemTextA(dialog, id, text.c_str());
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, limit, 0);
}

// A box is checked while its `Flags` bit is clear.
void ShowFlag(HWND dialog, int id, unsigned bit) {
  CheckDlgButton(dialog, id, (g_shell.settings & bit) ? BST_UNCHECKED : BST_CHECKED);
}

// Fills the dialog. Blanking seconds come from the stored setting. The two Flags boxes come from
// g_shell.settings. Long names and empty trash come from their current state. The three paths come
// from the shell's directories.
BOOL OnInitDialog(HWND dialog) {
  std::string shellDir, helpProg, noteProg;
  GetShellDirs(&shellDir, &helpProg, &noteProg, nullptr, nullptr, nullptr, nullptr, nullptr);
  unsigned blanking =
      BlankingSecondsFromSetting(ReadSettingInt(ini::kBlanking, ini::kDefaultBlanking));
  SetDlgItemInt(dialog, IDC_GEN_BLANKING, blanking, FALSE);
  SendDlgItemMessageA(dialog, IDC_GEN_BLANKING, EM_LIMITTEXT, kBlankingDigits, 0);
  ShowFlag(dialog, IDC_GEN_TRASH, kTrashManagementOff);
  ShowFlag(dialog, IDC_GEN_ASKREMOVE, kRemoveWithoutAsking);
  CheckDlgButton(dialog, IDC_GEN_LONGNAMES, LongNamesOn() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_GEN_EMPTYTRASH, EmptyTrashOnExitOn() ? BST_CHECKED : BST_UNCHECKED);
  Fill(dialog, IDC_GEN_SHELLDIR, shellDir, kMaxToolText);
  Fill(dialog, IDC_OPT_HELPPROG, helpProg, kMaxToolText);
  Fill(dialog, IDC_OPT_NOTEPROG, noteProg, kMaxToolText);
  return TRUE;
}

// Takes effect at once, whichever button closes the dialog; written with
// the tool file.
void FlipFlag(HWND dialog, int id, unsigned bit) {
  // XOR flips the bit, and showing the box again keeps it in step. Unlike the other boxes, nothing
  // waits for OK, so Cancel does not undo this.
  g_shell.settings ^= bit;
  ShowFlag(dialog, id, bit);
  MarkModified();
}

void OnOk(HWND dialog) {
  BOOL number = FALSE;
  // A field that is not a number gives 0, and anything above 65535 is cut down. For example, 99999
  // (the most five digits allow) is stored and applied as 65535.
  UINT blanking = GetDlgItemInt(dialog, IDC_GEN_BLANKING, &number, FALSE);
  if (!number) blanking = 0;
  if (blanking > kMaxBlanking) blanking = kMaxBlanking;
  WriteSetting(ini::kBlanking, FormatText("%u", blanking));
  SetBlankingTime(blanking);
  bool longNames = IsDlgButtonChecked(dialog, IDC_GEN_LONGNAMES) == BST_CHECKED;
  // Long names and empty trash are written only when they differ from the state now in force.
  if (longNames != LongNamesOn()) WriteSetting(ini::kLongNames, longNames ? "1" : "0");
  bool emptyTrash = IsDlgButtonChecked(dialog, IDC_GEN_EMPTYTRASH) == BST_CHECKED;
  if (emptyTrash != EmptyTrashOnExitOn())
    WriteSetting(ini::kEmptyTrashOnExit, emptyTrash ? "1" : "0");

  std::string shellDir = DialogText(dialog, IDC_GEN_SHELLDIR);
  // An empty field leaves the stored path as it was; the help and notes programs below follow the
  // same rule.
  if (!shellDir.empty()) {
    WriteSetting(ini::kMavlenDir, shellDir);
    GetHelpDir();  // made, with its parents, under the new shell directory
  }
  std::string helpProg = DialogText(dialog, IDC_OPT_HELPPROG);
  if (!helpProg.empty()) WriteSetting(ini::kHelpProg, helpProg);
  std::string noteProg = DialogText(dialog, IDC_OPT_NOTEPROG);
  if (!noteProg.empty()) WriteSetting(ini::kNoteProg, noteProg);
  EndDialog(dialog, IDOK);
}

void OnCommand(HWND dialog, int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_GEN_TRASH: FlipFlag(dialog, id, kTrashManagementOff); break;
    case IDC_GEN_ASKREMOVE: FlipFlag(dialog, id, kRemoveWithoutAsking); break;
    case IDC_GEN_LONGNAMES:
    case IDC_GEN_EMPTYTRASH:
      // These two boxes are toggled by hand here and take effect only in OnOk.
      CheckDlgButton(dialog, id,
                     IsDlgButtonChecked(dialog, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    // The size and font dialogs open owned by this dialog, which stays open beneath them.
    case IDC_GEN_TOOLSIZE: OpenToolSizeDialog(dialog); break;
    case IDC_GEN_NAMEFONT: ChangeLabelFont(dialog, false); break;
    case IDC_GEN_DIRFONT: ChangeLabelFont(dialog, true); break;
    // Owned by the Options tool's window, so that it edits the Options
    // tool; this dialog stays open under it.
    case IDC_GEN_OPTIONSTOOL: OpenToolOptions(GetWindow(dialog, GW_OWNER)); break;
    case IDOK: OnOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    default: break;
  }
}

}  // namespace

// Returns FALSE for messages it leaves to the default dialog handling.
INT_PTR CALLBACK GENOPTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp), HIWORD(wp)); return TRUE;
    default: return FALSE;
  }
}
