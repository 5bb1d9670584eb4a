// GLYPHO, the tool image utility: its main window (a clipboard viewer with
// the capture commands), the image view, and the Load and Save commands.
// Window file.
#pragma once
#include <windows.h>

namespace glypho {

extern const char szAppName[];  // "Glypho": class, menu, icon, box caption
extern HINSTANCE hInst;         // where the menu, icon and dialogs come from
extern HWND hBMWnd;             // the image view
extern char szStats[80];        // the statistics line
extern short nBitmapXsize, nBitmapYsize;
extern bool bDrawStats;

// Registers "Glypho" and "GlyphoBitmapWindow" for the code in `inst`; false
// when a registration fails.
bool RegisterClasses(HINSTANCE inst);
// The main window and its centred image view, as the program starts them.
HWND CreateMainWindow(HINSTANCE inst, int show);
// Enters the images directory named by WIN.INI (failure ignored).
void EnterStartDir();
// WinMain's work: returns the exit code of the message loop.
int GlyphoMain(HINSTANCE inst, HINSTANCE prev, int show);

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK BitmapWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK SetSizeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK AboutDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

void PaintWindow(HWND hwnd, HDC dc, UINT format);
void InvertBlock(HWND hwnd, POINT org, POINT len);
int ChangeDir(const char* path);
int OkMessageBox(HWND hwnd, const char* format, const char* fileName);

void LoadFile(HWND hwnd, UINT format);
void SaveFile(HWND hwnd, UINT format);

}  // namespace glypho
