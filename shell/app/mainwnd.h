// The shell's main window: created minimised and never opened, owner of
// every tool window and holder of the system-menu commands.
#pragma once
#include <windows.h>

#include <string>

#include "shell/core/shellmsg.h"
#include "shell/core/shellstate.h"
#include "shell/core/textfont.h"

LRESULT CALLBACK MAVLENWNDPROC(HWND, UINT, WPARAM, LPARAM);

// Registers the five window classes in their order; false at the first
// failure.
bool RegisterShellClasses(HINSTANCE instance);
// Creates the main window (class and title "Mavlen", the screen's size).
HWND CreateMainWindow(HINSTANCE instance);
// The whole entry point after the single-instance check.
int RunShell(HINSTANCE instance, const std::string& commandLine, int show);

void Shutdown();
void EndShell();
void ShowAbout();
void SaveToolsIfChanged();
// The start-up's loading of the tools: LoadTools, then, when no tool of the
// user's came and the shell goes on, the offer of the Program Manager import.
void StartTools();
