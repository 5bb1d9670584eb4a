// Tree windows.
#pragma once
#include <windows.h>

constexpr const char* kTreeClass = "QX_Tree";

bool RegisterTreeClass(HINSTANCE instance);
LRESULT CALLBACK TREEWNDPROC(HWND, UINT, WPARAM, LPARAM);
void CloseAllTreeWindows();
