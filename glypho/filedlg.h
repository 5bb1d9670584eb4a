// GLYPHO's own file dialogs "FileOpen" and "FileSave": a directory listing
// with drives and directories, typed directories and patterns listed in
// place. Window file.
#pragma once
#include <windows.h>

#include <string>

namespace glypho {

// Each returns 1 when a file was chosen, 0 when cancelled. `name` receives
// the chosen file's name without directory, `of` its full path.
int DoFileOpenDlg(HINSTANCE inst, HWND owner, const char* fileSpec, const char* defExt,
                  UINT listAttr, std::string* name, OFSTRUCT* of);
// `status`: 1 when the file existed and can be written, 0 when the dialog
// created it empty.
int DoFileSaveDlg(HINSTANCE inst, HWND owner, const char* fileSpec, const char* defExt, int* status,
                  std::string* name, OFSTRUCT* of);

INT_PTR CALLBACK FileOpenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK FileSaveDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Length of an open file; its position is left where it was.
long _lfilelength(HANDLE file);
// First and last occurrence of a character, stepping by characters of the
// ANSI code page (a trail byte is never taken for the character); null when
// there is none.
const char* ntstrchr(const char* text, char c);
const char* ntstrrchr(const char* text, char c);

}  // namespace glypho
