/*
 * Shows errors in the platform's message box and keeps the last platform error number between a
 * failed operation and its report. ReportError loads the message from the string table and has
 * ComposeErrorText build the box text. It clears the kept number once the text is built. After the
 * box closes, it destroys the main window for a fatal message.
 */
#include "shell/core/errors.h"

#include <windows.h>

#include "common/textfmt.h"
#include "shell/core/errtext.h"
#include "shell/core/shellstate.h"

namespace {
unsigned g_lastError = 0;

// Asks the platform for the error's text and trims trailing line breaks and blanks. An unknown
// number gives "Error N".
std::string DescribeError(unsigned number) {
  char buffer[384] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           number, 0, buffer, sizeof buffer, nullptr);
  std::string text(buffer, n);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  if (text.empty()) text = FormatText("Error %u", number);
  return text;
}
}  // namespace

void SetLastErrorNumber(unsigned number) { g_lastError = number; }
unsigned LastErrorNumber() { return g_lastError; }
void KeepPlatformError() { g_lastError = GetLastError(); }

std::string LoadTableText(unsigned id) {
  char buffer[384];
  // Falls back to the running module while the shell's instance is not yet set.
  HINSTANCE inst = g_shell.instance ? g_shell.instance : GetModuleHandleA(nullptr);
  int n = LoadStringA(inst, id, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

int ReportError(const char* source, int line, int id) {
  // Read before the box text is built, because the description is made from this number.
  unsigned last = g_lastError;
  std::optional<std::string> table;
  if (IsTableMessage(id)) {
    std::string t = LoadTableText(static_cast<unsigned>(id));
    if (!t.empty()) table = t;
  }
  ErrorBoxText box =
      ComposeErrorText(id, source, line, table, last, last ? DescribeError(last) : std::string());
  // Cleared before the box, so a later report does not describe the same error again.
  g_lastError = 0;
  MessageBeep(0);
  std::string caption = FormatText("%s - Error", kAppName);
  int result = MessageBoxA(nullptr, box.text.c_str(), caption.c_str(),
                           MB_SYSTEMMODAL | MB_ICONEXCLAMATION | MB_OK);
  if (box.fatal && g_shell.mainWindow && IsWindow(g_shell.mainWindow))
    DestroyWindow(g_shell.mainWindow);
  return result;
}
