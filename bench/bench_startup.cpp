// What a user waits for at log-on and log-off: the shell started with a
// tool file of N tools until the last tool window is shown, and closed until
// its process has ended (the save of the tool file included), against a bare
// program of the same window count that this benchmark is itself (--bare N):
// N small pop-up windows that paint a name, shown, and closed at once.
// The two run in alternating pairs; the medians and their ratios are
// printed for each count.
//
//   bench_startup.exe [PAIRS [COUNT...]]   (7 pairs; 50 and 250 tools, and
//                                           a file of 251 user tools)
// Works in %TEMP%\mavlen_bench_startup, made anew each time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchdir.h"

namespace {

// --- The bare program --------------------------------------------------------

const char kBareClass[] = "MavlenBenchBare";

LRESULT CALLBACK BAREWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      char name[32];
      int n = GetWindowTextA(w, name, sizeof name);
      RECT r;
      GetClientRect(w, &r);
      FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      TextOutA(dc, 2, 2, name, n);
      EndPaint(w, &ps);
      return 0;
    }
    case WM_CLOSE: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(w, msg, wp, lp);
  }
}

int RunBare(int count) {
  WNDCLASSA c{};
  c.lpfnWndProc = BAREWNDPROC;
  c.hInstance = GetModuleHandleA(nullptr);
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszClassName = kBareClass;
  RegisterClassA(&c);
  std::vector<HWND> windows;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Tool%d", i);
    HWND w = CreateWindowExA(0, kBareClass, name, WS_POPUP, 20 + (i % 20) * 48, 20 + (i / 20) * 52,
                             44, 48, nullptr, nullptr, c.hInstance, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    windows.push_back(w);
  }
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  for (HWND w : windows) DestroyWindow(w);
  return 0;
}

// --- Watching a process from outside -----------------------------------------

struct Census {
  DWORD pid;
  const char* cls;
  int visible = 0;
  HWND any = nullptr;
};

BOOL CALLBACK COUNTWINDOWS(HWND w, LPARAM lp) {
  auto* c = reinterpret_cast<Census*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != c->pid || !IsWindowVisible(w)) return TRUE;
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpA(cls, c->cls) == 0) {
    ++c->visible;
    if (!c->any) c->any = w;
  }
  return TRUE;
}

int Visible(DWORD pid, const char* cls, HWND* any = nullptr) {
  Census c{pid, cls};
  EnumWindows(COUNTWINDOWS, reinterpret_cast<LPARAM>(&c));
  if (any) *any = c.any;
  return c.visible;
}

HWND WindowTitled(DWORD pid, const char* title) {
  for (HWND w = FindWindowExA(nullptr, nullptr, nullptr, title); w;
       w = FindWindowExA(nullptr, w, nullptr, title)) {
    DWORD p = 0;
    GetWindowThreadProcessId(w, &p);
    if (p == pid) return w;
  }
  return nullptr;
}

struct Timing {
  double start = -1, close = -1;
};

// Starts a command line, waits until `count` windows of the class are
// shown, then closes the program (PostMessage to `closeTarget`'s window)
// and waits for its end. Negative times when it never got there.
Timing Measure(std::string commandLine, const char* cls, int count, const char* mainTitle) {
  Timing t;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  double t0 = Now();
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return t;
  HWND any = nullptr;
  while (Visible(pi.dwProcessId, cls, &any) < count && Now() - t0 < 120) {
    // A file of more tools than the shell holds says so in one box, which
    // a user answers at once.
    HWND box = nullptr;
    if (Visible(pi.dwProcessId, "#32770", &box) > 0) PostMessageA(box, WM_COMMAND, IDOK, 0);
    if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  double shown = Now();
  if (Visible(pi.dwProcessId, cls) >= count) t.start = shown - t0;
  HWND main = mainTitle ? WindowTitled(pi.dwProcessId, mainTitle) : any;
  Sleep(300);  // the first paints settle, as they would before a user logs off
  double c0 = Now();
  if (main) PostMessageA(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0 && main) t.close = Now() - c0;
  TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return t;
}

// --- The shell's files ---------------------------------------------------------

std::string ReadAll(const std::string& path) {
  std::string s;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) s.append(b, n);
    std::fclose(f);
  }
  return s;
}

void WriteAll(const std::string& path, const std::string& text) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

// The first start: the ten basic tools written to the tool file; the group
// import offer, if made, is declined.
bool FirstStart(const std::string& shellCmd) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = shellCmd;
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  double t0 = Now();
  while (Visible(pi.dwProcessId, "MavlenToolClass") < 10 && Now() - t0 < 60) {
    if (HWND box = WindowTitled(pi.dwProcessId, "Mavlen - Make User Tools"))
      PostMessageA(box, WM_COMMAND, IDNO, 0);
    Sleep(50);
  }
  Sleep(500);
  if (HWND box = WindowTitled(pi.dwProcessId, "Mavlen - Make User Tools"))
    PostMessageA(box, WM_COMMAND, IDNO, 0);
  Sleep(200);
  if (HWND main = WindowTitled(pi.dwProcessId, "Mavlen")) PostMessageA(main, WM_CLOSE, 0, 0);
  bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return ended;
}

double Median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--bare") return RunBare(std::atoi(argv[2]));
  int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
  std::vector<int> userCounts;
  for (int i = 2; i < argc; ++i) userCounts.push_back(std::atoi(argv[i]));
  if (userCounts.empty()) userCounts = {40, 240, 251};

  char temp[MAX_PATH], self[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string exeDir = self;
  exeDir = exeDir.substr(0, exeDir.find_last_of('\\'));
  std::string base = std::string(temp) + "mavlen_bench_startup";
  std::string ini = base + "\\mavlen.ini", tul = base + "\\MAVLEN\\TOOLS\\mavlen.tul";
  CreateDirectoryA(base.c_str(), nullptr);
  std::string shellCmd = "\"" + exeDir + "\\mavlen.exe\" /noshell \"/ini=" + ini + "\"";

  for (int users : userCounts) {
    // A fresh shell directory: the first start writes the basic tools, then
    // the user tools (programs at grid places) go after them.
    std::string rm = "cmd /c rd /s /q \"" + base + "\\MAVLEN\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(nullptr, &rm[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                       &si, &pi)) {
      WaitForSingleObject(pi.hProcess, 30000);
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    }
    WriteAll(ini, "[Mavlen]\r\nMavlenDir=" + base + "\\MAVLEN\r\n");
    if (!FirstStart(shellCmd)) {
      std::printf("the shell's first start did not end\n");
      return 1;
    }
    std::string basics = ReadAll(tul);
    std::string lines;
    for (int i = 0; i < users; ++i) {
      char line[256];
      std::snprintf(line, sizeof line,
                    "Tool%d , C:\\windows\\notepad.exe , ? , ? , %d , %d , 1 , 8 , 20 , -1 , -1 , "
                    "-1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n",
                    i, 10 + (i % 18) * 52, 10 + (i / 18) * 50);
      lines += line;
    }
    const int tools = std::min(users, 250) + 10;
    std::vector<double> shellStart, shellClose, bareStart, bareClose;
    std::string bareCmd = "\"" + std::string(self) + "\" --bare " + std::to_string(tools);
    for (int p = 0; p < pairs; ++p) {
      WriteAll(tul, basics + lines);  // each start reads the same file
      Timing s = Measure(shellCmd, "MavlenToolClass", tools, "Mavlen");
      Timing b = Measure(bareCmd, kBareClass, tools, nullptr);
      shellStart.push_back(s.start);
      shellClose.push_back(s.close);
      bareStart.push_back(b.start);
      bareClose.push_back(b.close);
    }
    double ss = Median(shellStart), bs = Median(bareStart), sc = Median(shellClose),
           bc = Median(bareClose);
    std::printf("%d user tools (%d windows), medians of %d alternating pairs:\n", users, tools,
                pairs);
    std::printf("  start until the last tool is shown   %.3f s against %.3f s bare: %.2f x\n", ss,
                bs, ss / bs);
    std::printf("  close until the process has ended    %.3f s against %.3f s bare: %.2f x\n", sc,
                bc, sc / bc);
    std::fflush(stdout);
  }
  return 0;
}
