// The built-in help pages of the basic tools ("A" to "K", no "I").
#pragma once
#include <windows.h>

INT_PTR CALLBACK HELPDLGPROC(HWND, UINT, WPARAM, LPARAM);
// Shows the page modally; the letter names its dialog resource.
void ShowHelpPage(char letter, HWND owner);
