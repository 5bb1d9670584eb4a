// The Options tool's drop and the tool options dialog "fileopt".
#include "shell/tools/options.h"

#include <vector>

#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/images.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolsize.h"
#include "shell/core/toolwnd.h"
#include "shell/resources/resource.h"
#include "shell/tools/drops.h"
#include "shell/tools/mavlenopt.h"
#include "shell/tools/optvalues.h"

// The picture position helper is passed LOWORD(wp) of WM_HSCROLL unchanged, which holds only while
// its codes equal the platform's.
static_assert(kScrollLineUp == SB_LINEUP && kScrollPageDown == SB_PAGEDOWN &&
                  kScrollThumbTrack == SB_THUMBTRACK && kScrollBottom == SB_BOTTOM,
              "the picture bar's codes are the platform's");

namespace {

// The preview's picture box: a tool of the default size, picture and name.
constexpr int kPreviewBox = 34;

// The dialog is opened owned by the tool's window, so the tool is looked up again from that owner
// at each step rather than kept. The result is null when the owner has no tool.
Tool* OwnerTool(HWND dialog) { return ToolOfWindow(GetWindow(dialog, GW_OWNER)); }

bool IsUserTool(const Tool& t) { return IsType(t, ToolType::File); }

// Built-in picture names are string-table texts, with one base for user tools and another for
// basic tools. The index is the picture bar's position.
std::string BuiltInName(const Tool& t, int index) {
  int base = IsUserTool(t) ? kUserPictureNameBase : kBasicPictureNameBase;
  return LoadTableText(static_cast<unsigned>(base + index));
}

HWND PictureBar(HWND dialog) { return GetDlgItem(dialog, IDC_OPT_PICTURE); }
// The bar's position is the picture index the dialog shows and that OnOk stores.
int PicturePosition(HWND dialog) { return GetScrollPos(PictureBar(dialog), SB_CTL); }

void Fill(HWND dialog, int id, const std::string& text, unsigned limit) {
  SetDlgItemTextA(dialog, id, text.c_str());
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, limit, 0);
}

void Check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Enable(HWND dialog, int id, bool on) {
  EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// The run-show box's check state holds the show value, and its text is the string-table word at
// IDS_RUNSHOW_DEFAULT plus that value.
void SetRunState(HWND dialog, int state) {
  CheckDlgButton(dialog, IDC_OPT_RUNSHOW, static_cast<UINT>(state));
  SetDlgItemTextA(dialog, IDC_OPT_RUNSHOW,
                  LoadTableText(IDS_RUNSHOW_DEFAULT + static_cast<unsigned>(state)).c_str());
}

// The preview follows at once, not at the next idle paint.
void RepaintPreview(HWND dialog) {
  HWND preview = GetDlgItem(dialog, IDC_OPT_PREVIEW);
  InvalidateRect(preview, nullptr, TRUE);
  UpdateWindow(preview);
}

// The picture bar is offered only while a user tool names no image file;
// the name above the preview is that of the built-in picture it shows.
void OnImageChanged(HWND dialog) {
  Tool* t = OwnerTool(dialog);
  if (!t) return;
  // The field counts as empty only when it holds no text at all; any typed name hides the bar and
  // clears the picture name.
  bool noImage = DialogText(dialog, IDC_OPT_IMAGE, kMaxImageName).empty();
  ShowWindow(PictureBar(dialog), noImage && IsUserTool(*t) ? SW_SHOW : SW_HIDE);
  std::string name = noImage ? BuiltInName(*t, PicturePosition(dialog)) : std::string();
  SetDlgItemTextA(dialog, IDC_OPT_PICTURENAME, name.c_str());
  RepaintPreview(dialog);
}

// The preview control takes exactly the picture box, centred across the
// room the dialog gives it.
void FitPreview(HWND dialog) {
  HWND preview = GetDlgItem(dialog, IDC_OPT_PREVIEW);
  RECT r{};
  GetWindowRect(preview, &r);
  // The window rectangle is turned into dialog client coordinates before it is used as a place.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  int height = kPreviewBox + g_shell.nameFont.height;
  // For example, a control 100 wide at left 10 becomes 34 wide at left 43, since (100 - 34) / 2 is
  // 33. Its height is 34 plus the name font's height.
  int left = r.left + (r.right - r.left - kPreviewBox) / 2;
  SetWindowPos(preview, nullptr, left, r.top, kPreviewBox, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every type-dependent field is disabled first, and then the tool's type enables its own. Types
// not listed keep them all disabled. Arguments are filled only for File tools.
void EnableByType(HWND dialog, const Tool& t) {
  for (int id : {IDC_OPT_DIRECTORY, IDC_OPT_ARGUMENTS, IDC_OPT_PROGRAM, IDC_OPT_HELPFILE,
                 IDC_OPT_HELPPROG, IDC_OPT_DIRNAME, IDC_OPT_DESKCONTENTS, IDC_OPT_RUNSHOW})
    Enable(dialog, id, false);
  switch (TypeOf(t)) {
    case ToolType::Desk:
      Enable(dialog, IDC_OPT_DESKCONTENTS, true);
      Check(dialog, IDC_OPT_DESKCONTENTS, (t.kind & kRunDeskContents) != 0);
      break;
    case ToolType::Dir:
    case ToolType::Tree:
      Enable(dialog, IDC_OPT_DIRNAME, true);
      Enable(dialog, IDC_OPT_DIRECTORY, true);
      break;
    case ToolType::Copy: Enable(dialog, IDC_OPT_DIRECTORY, true); break;
    case ToolType::File:
      Fill(dialog, IDC_OPT_ARGUMENTS, ReadToolText(&t, t.arguments), kMaxToolText);
      for (int id : {IDC_OPT_DIRECTORY, IDC_OPT_ARGUMENTS, IDC_OPT_PROGRAM, IDC_OPT_HELPFILE,
                     IDC_OPT_HELPPROG, IDC_OPT_RUNSHOW})
        Enable(dialog, id, true);
      break;
    default: break;
  }
}

BOOL OnInitDialog(HWND dialog) {
  Tool* t = OwnerTool(dialog);
  if (!t) return TRUE;
  // The bar first: filling the image field asks it for the picture's name.
  int index = PictureIndex(t->display);
  HWND bar = PictureBar(dialog);
  // User tools can scroll across every user picture. Other tools get a range of their own index
  // only, so the bar cannot move.
  if (IsUserTool(*t))
    SetScrollRange(bar, SB_CTL, 0, kLastUserPicture, FALSE);
  else
    SetScrollRange(bar, SB_CTL, index, index, FALSE);
  SetScrollPos(bar, SB_CTL, index, TRUE);

  Fill(dialog, IDC_OPT_NAME, ReadToolText(t, t->name), kMaxToolName);
  Fill(dialog, IDC_OPT_PROGRAM, ReadToolText(t, t->program), kMaxToolText);
  Fill(dialog, IDC_OPT_DIRECTORY, ReadToolText(t, t->directory), kMaxToolText);
  Fill(dialog, IDC_OPT_NOTESFILE, ReadToolText(t, t->notesFile), kMaxToolText);
  Fill(dialog, IDC_OPT_NOTEPROG, ReadToolText(t, t->notesProgram), kMaxToolText);
  Fill(dialog, IDC_OPT_HELPFILE, ReadToolText(t, t->helpFile), kMaxToolText);
  Fill(dialog, IDC_OPT_HELPPROG, ReadToolText(t, t->helpProgram), kMaxToolText);
  SendDlgItemMessageA(dialog, IDC_OPT_ARGUMENTS, EM_LIMITTEXT, kMaxToolText, 0);
  // The image field shows the name the image cache holds for the tool's bitmap, or stays empty
  // when there is none.
  std::string image = t->picture ? ImageNameOf(static_cast<HBITMAP>(t->picture)) : std::string();
  Fill(dialog, IDC_OPT_IMAGE, image, kMaxImageName);

  // The boxes show the display bits inverted: a box is checked while its kNo bit is clear.
  Check(dialog, IDC_OPT_ICON, !HasDisplay(*t, kNoIcon));
  Check(dialog, IDC_OPT_SHOWNAME, !HasDisplay(*t, kNoName));
  Check(dialog, IDC_OPT_DIRNAME, !HasDisplay(*t, kNoDirName));
  Check(dialog, IDC_OPT_NOCHDIR, (t->kind & kNoChdir) != 0);
  Check(dialog, IDC_OPT_STARTUP, (t->kind & kRunOnStartup) != 0);
  SetRunState(dialog, static_cast<int>(RunShowOf(*t)));
  EnableByType(dialog, *t);
  // The preview is sized before OnImageChanged repaints it, so the first paint already uses the
  // final box.
  FitPreview(dialog);
  OnImageChanged(dialog);
  return TRUE;
}

// Scroll messages from other controls are ignored. A negative position from PicturePositionAfter
// means no move, and the bar and preview stay as they are.
void OnHScroll(HWND dialog, WPARAM wp, HWND from) {
  HWND bar = PictureBar(dialog);
  if (from != bar) return;
  int position =
      PicturePositionAfter(LOWORD(wp), GetScrollPos(bar, SB_CTL), static_cast<short>(HIWORD(wp)));
  if (position < 0) return;
  Tool* t = OwnerTool(dialog);
  if (!t) return;
  SetScrollPos(bar, SB_CTL, position, TRUE);
  SetDlgItemTextA(dialog, IDC_OPT_PICTURENAME, BuiltInName(*t, position).c_str());
  RepaintPreview(dialog);
}

// The preview as a tool window would show the picture: the image file's
// picture (read quietly: the field may hold half a name), else the
// built-in one; a band of the name font's height above it.
void DrawPreview(HWND dialog, const DRAWITEMSTRUCT& item) {
  // The background is painted first, so a dialog with no tool shows an empty preview.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_3DFACE));
  Tool* t = OwnerTool(dialog);
  if (!t) return;
  std::string image = DialogText(dialog, IDC_OPT_IMAGE, kMaxImageName);
  // GdiObject holds the bitmap only for this paint.
  GdiObject bitmap(image.empty() ? LoadBitmapA(g_shell.instance,
                                               BuiltInName(*t, PicturePosition(dialog)).c_str())
                                 : ReadImageFile(ImagePath(image), false));
  RECT box{item.rcItem.left, item.rcItem.top, item.rcItem.left + kPreviewBox,
           item.rcItem.top + kPreviewBox + g_shell.nameFont.height};
  DrawPicture(item.hDC, box, static_cast<HBITMAP>(bitmap.get()), &g_shell.nameFont);
  DrawLabel(item.hDC, box, L" ", g_shell.nameFont);
}

// A tool text is rewritten only when the dialog's value differs from it.
void ReplaceText(std::string& field, const std::string& text) {
  if (field != text) SetToolText(field, text);
}

// Sets or clears one bit of kind and leaves the others as they were.
void SetKindBit(Tool& t, std::uint16_t bit, bool on) {
  t.kind = static_cast<std::uint16_t>(on ? (t.kind | bit) : (t.kind & ~bit));
}

void OnOk(HWND dialog) {
  std::string image = DialogText(dialog, IDC_OPT_IMAGE, kMaxImageName);
  // Loaded before the tool is looked at: a picture that cannot be read is
  // reported by the image cache, and the tool is found again after.
  HBITMAP picture = image.empty() ? nullptr : LoadToolImage(image);
  Tool* t = OwnerTool(dialog);
  if (!t) {
    ReleaseToolImage(picture);
    EndDialog(dialog, IDOK);
    return;
  }
  // The picture index is stored even when an image file is named, so it is still there if the file
  // is later cleared.
  t->display = WithPictureIndex(t->display, PicturePosition(dialog));
  ReplaceToolImage(t->picture, picture);
  // Only the low two bits of the run-show box's state go into the run-show bits; the rest of kind
  // is kept.
  t->kind = static_cast<std::uint16_t>(
      (t->kind & ~kRunShowMask) |
      ((IsDlgButtonChecked(dialog, IDC_OPT_RUNSHOW) & 3) << kRunShowShift));
  SetKindBit(*t, kNoChdir, Checked(dialog, IDC_OPT_NOCHDIR));
  SetKindBit(*t, kRunOnStartup, Checked(dialog, IDC_OPT_STARTUP));
  t->display = ShownDisplay(t->display, Checked(dialog, IDC_OPT_ICON),
                            Checked(dialog, IDC_OPT_SHOWNAME), Checked(dialog, IDC_OPT_DIRNAME));

  // The old name is kept so the window title is set only when the name really changed.
  std::string oldName = t->name;
  ReplaceText(t->name, DialogText(dialog, IDC_OPT_NAME));
  ReplaceText(t->notesFile, DialogText(dialog, IDC_OPT_NOTESFILE));
  ReplaceText(t->notesProgram, DialogText(dialog, IDC_OPT_NOTEPROG));
  // Type-specific fields are read back only for the types that EnableByType enabled them for.
  switch (TypeOf(*t)) {
    case ToolType::Desk:
      SetKindBit(*t, kRunDeskContents, Checked(dialog, IDC_OPT_DESKCONTENTS));
      break;
    case ToolType::Dir:
    case ToolType::Copy:
    case ToolType::Tree: ReplaceText(t->directory, DialogText(dialog, IDC_OPT_DIRECTORY)); break;
    case ToolType::File:
      ReplaceText(t->program, DialogText(dialog, IDC_OPT_PROGRAM));
      ReplaceText(t->directory, DialogText(dialog, IDC_OPT_DIRECTORY));
      ReplaceText(t->arguments, DialogText(dialog, IDC_OPT_ARGUMENTS));
      ReplaceText(t->helpFile, DialogText(dialog, IDC_OPT_HELPFILE));
      ReplaceText(t->helpProgram, DialogText(dialog, IDC_OPT_HELPPROG));
      break;
    default: break;
  }
  // The name is also the tool window's title.
  if (t->name != oldName) SetWindowTextA(WindowOf(*t), t->name.c_str());
  // The tool is always marked modified and laid out again, even when nothing changed.
  MarkModified();
  RelayoutTool(*t);
  EndDialog(dialog, IDOK);
}

void FlipCheck(HWND dialog, int id) { Check(dialog, id, !Checked(dialog, id)); }

// Boxes are toggled by hand on a click. Edits to the image field update the bar's visibility, the
// picture name and the preview as each character is typed.
void OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDC_OPT_ICON:
    case IDC_OPT_SHOWNAME:
    case IDC_OPT_DIRNAME:
    case IDC_OPT_NOCHDIR:
    case IDC_OPT_STARTUP:
    case IDC_OPT_DESKCONTENTS:
      if (code == BN_CLICKED) FlipCheck(dialog, id);
      break;
    case IDC_OPT_RUNSHOW:
      if (code == BN_CLICKED)
        SetRunState(dialog, NextRunShow(static_cast<int>(IsDlgButtonChecked(dialog, id))));
      break;
    case IDC_OPT_IMAGE:
      if (code == EN_CHANGE) OnImageChanged(dialog);
      break;
    case IDOK: OnOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    default: break;
  }
}

}  // namespace

INT_PTR CALLBACK OPTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_DRAWITEM:
      // Only the preview is owner-drawn here; drawing for any other item is left to the system.
      if (wp != IDC_OPT_PREVIEW) return FALSE;
      DrawPreview(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    // For a scroll bar control, lParam is the bar's own handle, which OnHScroll checks.
    case WM_HSCROLL: OnHScroll(dialog, wp, reinterpret_cast<HWND>(lp)); return TRUE;
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp), HIWORD(wp)); return TRUE;
    default: return FALSE;
  }
}

// No parameter is passed: the dialog finds its tool from the owner window given here.
void OpenToolOptions(HWND toolWindow) {
  DialogBoxParamA(g_shell.instance, "fileopt", toolWindow, OPTDLGPROC, 0);
}

// A dropped tool gets its own tool options. A double-click opens the general options owned by the
// Options tool's window, which lets that dialog open this tool's options in turn.
int OptDrop(Tool& target, POINT, Tool* dropped) {
  if (dropped)
    OpenToolOptions(WindowOf(*dropped));
  else
    DialogBoxParamA(g_shell.instance, "mavlenopt", WindowOf(target), GENOPTDLGPROC, 0);
  return 1;
}
