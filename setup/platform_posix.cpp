// The installer's console on a POSIX terminal, and program starts with
// posix_spawn. Window-free by nature; built only into the native program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>

#include "setup/platform.h"

extern char** environ;

namespace {

// Shared with the signal handler, hence plain globals.
struct termios g_saved;
volatile sig_atomic_t g_haveSaved = 0;
volatile sig_atomic_t g_ignoreBreak = 0;

void RestoreTerminal() {
  if (g_haveSaved) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
}

void KeyMode() {
  if (!g_haveSaved) return;
  struct termios t = g_saved;
  // Keys one by one, no echo, Enter as it comes; Ctrl-C stays a signal so
  // that it ends Setup at any moment it is not held off.
  t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  t.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

void OnBreak(int) {
  if (g_ignoreBreak) return;
  RestoreTerminal();
  static const char kText[] = "^C\n";
  ssize_t ignored = write(STDOUT_FILENO, kText, sizeof kText - 1);
  (void)ignored;
  _exit(1);
}

class PosixConsole : public SetupConsole {
 public:
  PosixConsole() {
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &g_saved) == 0) g_haveSaved = 1;
    KeyMode();
    struct sigaction sa = {};
    sa.sa_handler = OnBreak;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
  }
  ~PosixConsole() override {
    std::fflush(stdout);
    RestoreTerminal();
  }
  PosixConsole(const PosixConsole&) = delete;
  PosixConsole& operator=(const PosixConsole&) = delete;

  int GetKey() override {
    std::fflush(stdout);
    if (!pending_.empty()) {
      int k = pending_.front();
      pending_.pop_front();
      return k;
    }
    int c = ReadByte(-1);
    if (c == 127) return 8;  // the terminal's backspace key
    if (c != 27) return c;
    // An escape sequence is what a terminal sends for the extended keys
    // (arrows, function keys): hand it on as one extended key.
    int next = ReadByte(50);
    if (next == '[' || next == 'O') {
      int last = ReadByte(50);
      while (next == '[' && last >= 0 && (last < 0x40 || last > 0x7e)) last = ReadByte(50);
      pending_.push_back(last < 0 ? 0 : last);
      return kKeyExtended;
    }
    if (next >= 0) pending_.push_back(next);
    return 27;
  }

  void Out(const std::string& text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  void Err(const std::string& text) override {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  bool IgnoreBreak(bool ignore) override {
    bool was = g_ignoreBreak != 0;
    g_ignoreBreak = ignore ? 1 : 0;
    return was;
  }

 private:
  // One byte, waiting at most `ms` milliseconds (-1: for ever); -1 at the
  // end of input or when nothing came in time.
  static int ReadByte(int ms) {
    if (ms >= 0) {
      struct pollfd p = {STDIN_FILENO, POLLIN, 0};
      if (poll(&p, 1, ms) <= 0) return -1;
    }
    unsigned char c;
    for (;;) {
      ssize_t n = read(STDIN_FILENO, &c, 1);
      if (n == 1) return c;
      if (n < 0 && errno == EINTR) continue;
      return -1;
    }
  }

  std::deque<int> pending_;
};

}  // namespace

std::unique_ptr<SetupConsole> MakeHostConsole() { return std::make_unique<PosixConsole>(); }

int HostSystem::Run(const std::string& program, const std::string& argument) {
  std::string path = HostPath(program);
  // A plain file name means the current directory, never the search path.
  if (path.find('/') == std::string::npos) path = "./" + path;
  std::string arg = argument;
  char* argv[] = {path.data(), arg.data(), nullptr};
  std::fflush(stdout);
  // The archive may ask its own questions: give it the terminal as it was.
  RestoreTerminal();
  pid_t pid;
  int err = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  int code = -1;
  if (err != 0) {
    errno = err;
  } else {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  KeyMode();
  return code;
}
