// The Options tool: a tool dropped on it opens that tool's options
// ("fileopt"); a double-click opens the general options ("mavlenopt"),
// from which the label fonts ("fontdlg") and the size of all tools
// ("ToolOpt") are set. Every dialog here is modal.
#pragma once
#include <windows.h>

#include <string>

// "fileopt": the options of the tool whose window owns the dialog. The
// dialog keeps no tool of its own; each handler finds the tool through the
// owner window and does nothing once that window has no tool.
INT_PTR CALLBACK OPTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// Opens "fileopt" for the tool of `toolWindow`, owned by that window.
void OpenToolOptions(HWND toolWindow);

// "mavlenopt", owned by the Options tool's window.
INT_PTR CALLBACK GENOPTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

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

// "ToolOpt": ends with 1 for OK, 0 for Cancel.
INT_PTR CALLBACK TOOLSIZEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// The tool size dialog, owned by the window (the Size tool's double-click,
// the general options' "Set Tool Size").
void OpenToolSizeDialog(HWND owner);

// Every tool of the desk tree laid out again under the hourglass, after a
// label font or the tool size changed.
void RelayoutAllTools();
