// Directory windows.
#pragma once
#include <windows.h>

constexpr const char* kDirClass = "QX_Dir";

bool RegisterDirClass(HINSTANCE instance);
LRESULT CALLBACK DIRWNDPROC(HWND, UINT, WPARAM, LPARAM);
