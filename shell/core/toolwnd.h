// Tool windows: the borderless pop-ups that show tools.
#pragma once
#include <windows.h>

constexpr const char* kToolClass = "MavlenToolClass";

bool RegisterToolClass(HINSTANCE instance);
LRESULT CALLBACK EXECWNDPROC(HWND, UINT, WPARAM, LPARAM);
