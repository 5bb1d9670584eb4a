// The general options dialog of the Options tool.
#pragma once
#include <windows.h>

// "mavlenopt", owned by the Options tool's window.
INT_PTR CALLBACK GENOPTDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
