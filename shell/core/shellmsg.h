// The main window's private messages and system-menu commands: the
// subsystems below the main window post and gray these.
#pragma once
#include <windows.h>

// Private message posted once by the entry point: load the tools and start
// the blanker. wParam and lParam are unused.
constexpr UINT WM_SHELLSTART = 0x501;
// Posted by the blanker's input watch when input arrives while the screen is
// blanked (WM_USER + 1): stop blanking.
constexpr UINT WM_BLANKWAKE = 0x401;

// System-menu command ids of the main window.
enum MainCommand : UINT {
  kCmdMemoryStatus = 139,
  kCmdBlankNow = 170,
  kCmdAbout = 200,
  kCmdArrange = 911,
  kCmdSaveTools = 912,
  kCmdLoadTools = 913,
  kCmdExitWindows = 914,
};
