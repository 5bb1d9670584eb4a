// The font dialog "fontdlg" and the label font changes of the general
// options: face, size and colour of the tool name or directory font.
#include "shell/tools/fontdlg.h"

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/labelfont.h"
#include "shell/core/settings.h"
#include "shell/core/textfont.h"
#include "shell/resources/resource.h"
#include "shell/tools/toolsizedlg.h"

namespace {

// These are the size and colour a font falls back on when the settings hold none. kSizeDigits caps
// the size field at two characters.
constexpr int kDefaultFontSize = 12;
constexpr unsigned kSizeDigits = 2;
// The colour codes are the ids of their buttons; magenta has none, so a
// font of that colour shows no colour checked.
constexpr int kFirstColor = kColorRed;
constexpr int kLastColor = kColorMagenta;
constexpr int kNoColor = kColorMagenta + 1;

// Returns the FontChoice that OnInitDialog stored in the dialog's user data, or null when the
// dialog was opened without one.
FontChoice* ChoiceOf(HWND dialog) {
  return reinterpret_cast<FontChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The parameter is stored first so that OnOk can write back into it; with a null choice the fields
// stay unset. Checking c->face and c->color works because face and colour codes are their buttons'
// ids.
BOOL OnInitDialog(HWND dialog, LPARAM lp) {
  SetWindowLongPtrA(dialog, DWLP_USER, lp);
  const FontChoice* c = reinterpret_cast<const FontChoice*>(lp);
  if (!c) return TRUE;
  SetDlgItemInt(dialog, IDC_FONT_SIZE, static_cast<UINT>(c->size), FALSE);
  SendDlgItemMessageA(dialog, IDC_FONT_SIZE, EM_LIMITTEXT, kSizeDigits, 0);
  CheckDlgButton(dialog, c->face, BST_CHECKED);
  CheckDlgButton(dialog, c->color, BST_CHECKED);
  return TRUE;
}

// The two face buttons work as a pair: the clicked one is checked and the other one cleared.
void PickFace(HWND dialog, int id) {
  CheckDlgButton(dialog, id, BST_CHECKED);
  CheckDlgButton(dialog, id == kFaceHelv ? kFaceTmsRmn : kFaceHelv, BST_UNCHECKED);
}

// Clears every colour button, then checks the clicked one, so at most one colour stays checked.
void PickColor(HWND dialog, int id) {
  for (int c = kFirstColor; c <= kLastColor; ++c) CheckDlgButton(dialog, c, BST_UNCHECKED);
  CheckDlgButton(dialog, id, BST_CHECKED);
}

// A size that is not a number becomes 0. The face is Tms Rmn unless Helv is checked. The colour is
// the first checked button, or kNoColor when none is. RepairFontSpec makes the three valid before
// they overwrite the caller's choice, and the dialog then ends with 1.
void OnOk(HWND dialog) {
  BOOL number = FALSE;
  int size = static_cast<int>(GetDlgItemInt(dialog, IDC_FONT_SIZE, &number, TRUE));
  if (!number) size = 0;
  int face = IsDlgButtonChecked(dialog, kFaceHelv) == BST_CHECKED ? kFaceHelv : kFaceTmsRmn;
  int color = kNoColor;
  for (int c = kFirstColor; c <= kLastColor && color == kNoColor; ++c)
    if (IsDlgButtonChecked(dialog, c) == BST_CHECKED) color = c;
  FontSpec repaired = RepairFontSpec(size, face, color);
  if (FontChoice* c = ChoiceOf(dialog))
    *c = FontChoice{repaired.size, repaired.face, repaired.color};
  EndDialog(dialog, 1);
}

// Only button clicks are acted on; every other notification is ignored.
void OnCommand(HWND dialog, int id, int code) {
  if (code != BN_CLICKED) return;
  if (id == kFaceHelv || id == kFaceTmsRmn)
    PickFace(dialog, id);
  else if (id >= kFirstColor && id <= kLastColor)
    PickColor(dialog, id);
  else if (id == IDOK)
    OnOk(dialog);
  else if (id == IDCANCEL)
    EndDialog(dialog, 0);
}

// Holds the three setting keys of one label font and the shell's font record that it is rebuilt
// into.
struct FontKeys {
  const char* size;
  const char* color;
  const char* face;
  TextFont* record;
};

}  // namespace

INT_PTR CALLBACK FONTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lp);
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp), HIWORD(wp)); return TRUE;
    default: return FALSE;
  }
}

void ChangeLabelFont(HWND owner, bool dirFont) {
  const FontKeys keys =
      dirFont ? FontKeys{ini::kDFSize, ini::kDFColor, ini::kDFType, &g_shell.dirFont}
              : FontKeys{ini::kTFSize, ini::kTFColor, ini::kTFType, &g_shell.nameFont};
  // Both fonts fall back on the tool name font's defaults here.
  FontChoice choice{ReadSettingInt(keys.size, kDefaultFontSize),
                    ReadSettingInt(keys.face, kFaceHelv), ReadSettingInt(keys.color, kColorWhite)};
  // Any result other than 1 (Cancel, or the dialog failing to open) leaves the settings and fonts
  // untouched.
  if (DialogBoxParamA(g_shell.instance, "fontdlg", owner, FONTDLGPROC,
                      reinterpret_cast<LPARAM>(&choice)) != 1)
    return;
  // The settings are written before the font is made, so when making it fails the new values stay
  // stored while the old font stays in use.
  WriteSetting(keys.size, FormatText("%d", choice.size));
  WriteSetting(keys.color, FormatText("%d", choice.color));
  WriteSetting(keys.face, FormatText("%d", choice.face));
  if (!MakeTextFont(g_shell.mainWindow, choice.size, choice.face, choice.color, *keys.record)) {
    ReportError(nullptr, 0, IDS_MSG_NO_FONT);
    return;
  }
  RelayoutAllTools();
}
