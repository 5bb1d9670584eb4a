// The shell's main window: created minimised and never opened, owner of
// every tool window and holder of the system-menu commands.
#pragma once
#include <windows.h>

#include <string>

#include "shell/core/shellstate.h"

// Private message posted once by the entry point: load the tools and start
// the blanker. wParam and lParam are unused.
constexpr UINT WM_SHELLSTART = 0x501;
// Posted by the blanker's input watch when input arrives while the screen is
// blanked (WM_USER + 1): stop blanking.
constexpr UINT WM_BLANKWAKE = 0x401;

LRESULT CALLBACK MAVLENWNDPROC(HWND, UINT, WPARAM, LPARAM);

// Registers the five window classes in their order; false at the first
// failure.
bool RegisterShellClasses(HINSTANCE instance);
// Creates the main window (class and title "Mavlen", the screen's size).
HWND CreateMainWindow(HINSTANCE instance);
// The whole entry point after the single-instance check.
int RunShell(HINSTANCE instance, const std::string& commandLine, int show);

int MakeTextFont(HWND window, int size, int face, int color, TextFont& record);
void Shutdown();
void EndShell();
void ShowAbout();
void SaveToolsIfChanged();
