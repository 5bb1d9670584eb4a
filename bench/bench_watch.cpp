// What following changes costs. Two measures, each as a ratio within the
// same run:
//  - opening a directory window with its watch against opening it with
//    WatchDirs=0, on an empty directory and on one of COUNT files, in
//    alternating pairs (medians);
//  - a copy of COUNT files into a directory by another program (the
//    platform's command interpreter) while a window watches it: how many
//    times the window read its directory again, what those reads cost (each
//    at most a read of the whole final directory), and the copy's time with
//    the watch against the same copy into a window without one.
//
//   bench_watch [--pairs N] [COUNT]   (default 5 pairs, 2000 files)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchdir.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/watch.h"
#include "shell/resources/resource.h"


namespace {

std::string g_ini;

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

void SetWatching(bool on) {
  WritePrivateProfileStringA("Mavlen", "WatchDirs", on ? "1" : "0", g_ini.c_str());
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double OpenClose(const std::string& dir) {
  SetCurrentDirectoryA(dir.c_str());
  double t0 = Now();
  HWND w = OpenDirWindow(nullptr, nullptr, false, 0, 0, 420, 240);
  double t = Now() - t0;
  DestroyWindow(w);
  Pump();
  Sleep(50);
  return t;
}

// Runs a command line in another process, the shell's messages running
// meanwhile; its time.
double OtherProcess(const std::string& command) {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  std::string line = std::string("\"") + system + "\\cmd.exe\" /c " + command;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  double t0 = Now();
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &si, &pi) ||
      !pi.hProcess)
    return -1;
  while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, INFINITE, QS_ALLINPUT) ==
         WAIT_OBJECT_0 + 1)
    Pump();
  double t = Now() - t0;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return t;
}

void EmptyDir(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE f = FindFirstFileA((dir + "\\*.*").c_str(), &fd);
  if (f == INVALID_HANDLE_VALUE) return;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileA((dir + "\\" + fd.cFileName).c_str());
  } while (FindNextFileA(f, &fd));
  FindClose(f);
}

struct CopyRun {
  double seconds = 0;
  int reReads = 0;
  double readCost = 0;  // one read of the whole final directory
};

CopyRun CopyInto(const std::string& from, const std::string& to, bool watching) {
  EmptyDir(to);
  SetWatching(watching);
  SetCurrentDirectoryA(to.c_str());
  HWND w = OpenDirWindow(nullptr, nullptr, false, 0, 0, 420, 240);
  Pump();
  CopyRun run;
  run.seconds = OtherProcess("copy " + from + "\\*.* " + to + " >NUL");
  // The burst settles: its last read comes a pause after its last change.
  double until = Now() + 1.0;
  while (Now() < until) {
    Pump();
    Sleep(10);
  }
  run.reReads = static_cast<int>(SendMessageA(w, WM_DIRREREADS, 0, 0));
  double t0 = Now();
  SendMessageA(w, WM_COMMAND, IDM_DIR_UPDATE, 0);
  run.readCost = Now() - t0;
  DestroyWindow(w);
  Pump();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 5, count = 2000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--pairs" && i + 1 < argc)
      pairs = std::atoi(argv[++i]);
    else
      count = std::atoi(a.c_str());
  }
  g_shell.instance = GetModuleHandleA(nullptr);
  if (!RegisterDirClass(g_shell.instance)) return 1;
  HDC dc = GetDC(nullptr);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  ReleaseDC(nullptr, dc);
  g_shell.charWidth = tm.tmAveCharWidth;
  g_shell.lineHeight = tm.tmHeight + tm.tmExternalLeading;

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string base = std::string(temp) + "mavlen_bench_watch";
  CreateDirectoryA(base.c_str(), nullptr);
  g_ini = base + "\\bench.ini";
  WritePrivateProfileStringA("Mavlen", "LongNames", "0", g_ini.c_str());
  UseIniFile(g_ini);
  std::string empty = base + "\\EMPTY", full = base + "\\FULL", into = base + "\\INTO";
  for (const std::string& d : {empty, full, into}) CreateDirectoryA(d.c_str(), nullptr);
  for (int i = 0; i < count; ++i) {
    char name[16];
    wsprintfA(name, "\\F%05d.DAT", i);
    HANDLE h = CreateFileA((full + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    DWORD written = 0;
    WriteFile(h, name, 10, &written, nullptr);
    CloseHandle(h);
  }

  std::printf("opening a directory window, with its watch against without (%d pairs):\n", pairs);
  for (const std::string& dir : {empty, full}) {
    std::vector<double> with, without;
    for (int i = 0; i < pairs; ++i) {
      SetWatching(true);
      with.push_back(OpenClose(dir));
      SetWatching(false);
      without.push_back(OpenClose(dir));
    }
    std::printf("  %-22s %8.2f ms against %8.2f ms: %5.2f x\n",
                dir == empty ? "empty directory" : (std::to_string(count) + " files").c_str(),
                Median(with) * 1000, Median(without) * 1000, Median(with) / Median(without));
  }

  const int copyPairs = std::max(1, pairs / 2);
  std::printf("a copy of %d files into a window's directory by another program (%d pairs):\n",
              count, copyPairs);
  std::vector<double> with, without, share;
  std::vector<int> reads;
  for (int i = 0; i < copyPairs; ++i) {
    CopyRun a = CopyInto(full, into, true);
    CopyRun b = CopyInto(full, into, false);
    with.push_back(a.seconds);
    without.push_back(b.seconds);
    reads.push_back(a.reReads);
    share.push_back(a.reReads * a.readCost / a.seconds);
    std::printf("  pair %d: %.2f s watched (%d re-reads, a read %.1f ms), %.2f s not watched\n",
                i + 1, a.seconds, a.reReads, a.readCost * 1000, b.seconds);
  }
  std::sort(reads.begin(), reads.end());
  std::printf("  re-reads (median) %d; their cost at most %.3f of the copy's time;\n"
              "  the copy watched against not watched: %.2f x\n",
              reads[reads.size() / 2], Median(share), Median(with) / Median(without));
  SetWatching(true);
  EmptyDir(into);
  EmptyDir(full);
  for (const std::string& d : {empty, full, into}) RemoveDirectoryA(d.c_str());
  DeleteFileA(g_ini.c_str());
  RemoveDirectoryA(base.c_str());
  return 0;
}
