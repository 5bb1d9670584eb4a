// The shell's entry point: one copy at a time, then the shell proper.
#include <windows.h>

#include "common/winraii.h"
#include "shell/app/mainwnd.h"
#include "shell/core/errors.h"

namespace {
// Win32 has no previous instance; a named mutex held for the life of the
// process is the one-copy rule, per user session.
constexpr const char* kInstanceMutex = "Local\\Mavlen.Shell.SingleInstance";
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  g_shell.instance = instance;
  File mutex(CreateMutexA(nullptr, TRUE, kInstanceMutex));
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
    ReportError(nullptr, 0, IDS_MSG_ONLY_ONE);
    return 0;
  }
  return RunShell(instance, commandLine ? commandLine : "", show);
}
