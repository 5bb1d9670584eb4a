// Tree windows.
#pragma once
#include <windows.h>

constexpr const char* kTreeClass = "QX_Tree";

bool RegisterTreeClass(HINSTANCE instance);
LRESULT CALLBACK TREEWNDPROC(HWND, UINT, WPARAM, LPARAM);
void CloseAllTreeWindows();

// The drive (1 = A:) of a tree window; 0 for any other window.
int TreeWindowDrive(HWND window);

// The tree's half of the "Rename" dialog when a tree window owns it:
// filling the fields (false closes the dialog) and the OK button.
bool TreeRenameInit(HWND dialog, HWND tree);
void TreeRenameOk(HWND dialog, HWND tree);
