// The label font dialog.
#pragma once
#include <windows.h>

// "fontdlg" edits the values it is given through the dialog's parameter
// (a FontChoice*), repaired on OK; it ends with 1 for OK, 0 for Cancel.
struct FontChoice {
  int size;
  int face;   // 352 Helv, 353 Tms Rmn
  int color;  // 355-361
};
INT_PTR CALLBACK FONTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// "fontdlg" for the tool name font or the directory font, owned by the
// window; on OK the choice is written, the font made again and every tool
// laid out again (message 1022, and the old font kept, when it cannot be
// made).
void ChangeLabelFont(HWND owner, bool dirFont);
