// The main window's private messages: the subsystems below the main
// window post these. Its system-menu commands are in the resource header.
#pragma once
#include <windows.h>

// Private message posted once by the entry point: load the tools and start
// the blanker. wParam and lParam are unused.
constexpr UINT WM_SHELLSTART = 0x501;
// Posted after the load, and again until done: the tools shown take the
// platform's drag objects of other programs, a few at each message.
constexpr UINT WM_SHELLDROPS = 0x502;
// Posted by the blanker's input watch when input arrives while the screen is
// blanked (WM_USER + 1): stop blanking.
constexpr UINT WM_BLANKWAKE = 0x401;
