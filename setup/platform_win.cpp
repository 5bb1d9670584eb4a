// The installer's console on Windows (the console API and _getch), and the
// start of the icon library archive with CreateProcess.
#include <conio.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "common/winraii.h"
#include "setup/platform.h"

namespace {

volatile LONG g_ignoreBreak = 0;

BOOL WINAPI OnBreak(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  if (g_ignoreBreak) return TRUE;
  std::fputs("^C\n", stdout);
  std::fflush(stdout);
  ExitProcess(1);
}

class WinConsole : public SetupConsole {
 public:
  WinConsole() { SetConsoleCtrlHandler(OnBreak, TRUE); }
  ~WinConsole() override {
    std::fflush(stdout);
    SetConsoleCtrlHandler(OnBreak, FALSE);
  }
  WinConsole(const WinConsole&) = delete;
  WinConsole& operator=(const WinConsole&) = delete;

  int GetKey() override {
    std::fflush(stdout);
    int k = _getch();
    return k == EOF ? kKeyEnd : k;
  }
  void Out(const std::string& text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  void Err(const std::string& text) override {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  bool IgnoreBreak(bool ignore) override {
    return InterlockedExchange(&g_ignoreBreak, ignore ? 1 : 0) != 0;
  }
};

// One argument as the C run-time's command-line parser reads it back.
std::string Quote(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string q = "\"";
  std::size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    q.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    q += c;
  }
  q.append(slashes * 2, '\\');
  return q + "\"";
}

}  // namespace

std::unique_ptr<SetupConsole> MakeHostConsole() { return std::make_unique<WinConsole>(); }

int HostSystem::Run(const std::string& program, const std::string& argument) {
  std::string command = Quote(program) + " " + Quote(argument);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::fflush(stdout);
  // With the program named as the application, a bare file name means the
  // current directory, never the search path.
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi)) {
    DWORD e = GetLastError();
    errno = (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? ENOENT : EACCES;
    return -1;
  }
  File process(pi.hProcess), thread(pi.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = 1;
  if (!GetExitCodeProcess(process.get(), &code)) return -1;
  return static_cast<int>(code);
}
