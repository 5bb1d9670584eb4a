#include "shell/core/launch.h"

#include <windows.h>

#include "shell/core/errors.h"
#include "shell/core/shellstate.h"
#include "shell/core/textfmt.h"

int EnterDir(const std::string& path) {
  bool ok = !path.empty();
  if (ok && path.size() >= 2 && path[1] == ':') {
    // Selecting a drive makes its own current directory current, as DOS did.
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    char drive[3] = {letter, ':', '\0'};
    ok = SetCurrentDirectoryA(drive) != 0;
  }
  if (ok) ok = path.size() == 2 && path[1] == ':' ? true : SetCurrentDirectoryA(path.c_str()) != 0;
  if (ok) return 1;
  std::string text = FormatText(LoadTableText(909), path);
  MessageBeep(0);
  std::string caption = FormatText("%s - Error", kAppName);
  MessageBoxA(g_shell.mainWindow, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
  return 0;
}
