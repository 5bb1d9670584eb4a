// A directory window on a large directory, against the platform's own
// floor: a raw FindFirstFileA/FindNextFileA enumeration of the same
// directory in the same run.
//
//   bench_dirwnd [--keep] [COUNT...]     (default counts 10000 100000)
//
// Measured: opening a window sorted by name (reading, sorting, creating and
// painting its first screen), re-sorting the open window by each key
// through its View menu, and what the user feels while working in it at
// that size (a page of scrolling, a click, a key), each painted at once.
// The files get random 8.3 names, sizes and dates, made once by the host
// (Wine creates files one directory search at a time). Wine hands names out
// sorted without regard to case, so the sort of an opening sees nearly
// ordered input; re-sorting by name from the size order is the sort of
// shuffled input. --keep leaves the directory for the next run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/benchdir.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/readdir.h"

namespace {

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// --- The measurements ---------------------------------------------------------

// Times are printed when the size is done, as ratios to the fastest raw
// enumeration of the whole size: a raw enumeration run just after a window
// closed can be slowed by the platform's clean-up, which would flatter
// what it is compared with.
std::vector<std::pair<std::string, double>> g_times;
void Report(const char* what, double t) { g_times.emplace_back(what, t); }
void PrintTimes() {
  for (const auto& [what, t] : g_times)
    std::printf("  %-46s %8.4f s  %5.2f x raw\n", what.c_str(), t, t / g_raw);
  g_times.clear();
}
void ReportMs(const char* what, double t) { std::printf("  %-46s %8.2f ms\n", what, t * 1000); }

HWND OpenHere() {
  HWND w = OpenDirWindow(nullptr, nullptr, false, 0, 0, 0, 0);
  if (!w) return nullptr;
  // Opened as a Dir tool opens it: 15 lines high, Long.
  SetWindowPos(w, nullptr, 0, 0, 47 * g_shell.charWidth + 40, 15 * g_shell.lineHeight,
               SWP_NOMOVE | SWP_NOZORDER);
  UpdateWindow(w);
  return w;
}

void Measure(const std::string& dir, const std::string& empty, int count) {
  SetCurrentDirectoryA(dir.c_str());
  const int runs = count >= 100000 ? 5 : 21;
  size_t listed = RawEnumeration();  // warms the platform's directory cache
  g_raw = 1e30;
  Best(runs, [] {});
  std::printf("%d files:\n", count);

  // Opening only: each window is closed outside the time measured.
  auto openTime = [&](const std::string& where) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
      HWND w = nullptr;
      best = std::min(best, Best(1, [&] {
                        SetCurrentDirectoryA(where.c_str());
                        w = OpenDirWindow(nullptr, nullptr, false, 0, 0, 420, 240);
                      }));
      DestroyWindow(w);
      Pump();
      // The platform finishes tearing a window down on its own time: the
      // next raw enumeration and opening start on a quiet machine.
      Sleep(100);
      SetCurrentDirectoryA(dir.c_str());
    }
    return best;
  };
  Report("open a window, sorted by name, painted", openTime(dir));
  std::vector<DirEntry> entries;
  Report("  its reading and sorting (ReadDirectory)",
         Best(runs, [&] { ReadDirectory("*.*", kSortName, entries); }));
  Report("  its reading and sorting into a new list", Best(runs, [&] {
           std::vector<DirEntry> fresh;
           ReadDirectory("*.*", kSortName, fresh);
           entries.swap(fresh);
         }));
  Report("  a window on an empty directory, painted", openTime(empty));
  Report("  (a bare pop-up window with a caption, shown)", Best(runs, [] {
           HWND b = CreateWindowA("STATIC", "bare", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0,
                                  420, 240, nullptr, nullptr, nullptr, nullptr);
           ShowWindow(b, SW_SHOWNORMAL);
           UpdateWindow(b);
           DestroyWindow(b);
         }));
  HWND w = OpenHere();
  DirWindow* dw = DirWindowOf(w);
  const struct {
    const char* what;
    int id;
  } sorts[] = {{"re-sort by size (View menu)", 157},
               {"re-sort by date", 156},
               {"re-sort by kind", 158},
               {"re-sort by name", 155}};
  for (const auto& s : sorts) {
    // From another order each time: by name from by size is a sort of
    // shuffled input, the others start from by name.
    const WPARAM from = s.id == 155 ? 157 : 155;
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
      SendMessageA(w, WM_COMMAND, from, 0);
      UpdateWindow(w);
      best = std::min(best, Best(1, [&] {
                        SendMessageA(w, WM_COMMAND, static_cast<WPARAM>(s.id), 0);
                        UpdateWindow(w);
                      }));
    }
    Report(s.what, best);
  }

  // Working in the open window: each action painted before the next.
  double page = 1e30, click = 1e30, key = 1e30, bottom = 1e30;
  for (int i = 0; i < 20; ++i) {
    SendMessageA(w, WM_VSCROLL, SB_TOP, 0);
    double t = Now();
    SendMessageA(w, WM_VSCROLL, SB_PAGEDOWN, 0);
    page = std::min(page, Now() - t);
    t = Now();
    SendMessageA(w, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 3 * g_shell.lineHeight + 2));
    SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(20, 3 * g_shell.lineHeight + 2));
    UpdateWindow(w);
    click = std::min(click, Now() - t);
    t = Now();
    SendMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
    UpdateWindow(w);
    key = std::min(key, Now() - t);
    t = Now();
    SendMessageA(w, WM_VSCROLL, SB_BOTTOM, 0);
    bottom = std::min(bottom, Now() - t);
    Pump();
  }
  PrintTimes();
  ReportMs("page down, painted", page);
  ReportMs("click on a line, painted", click);
  ReportMs("Down key, painted", key);
  ReportMs("to the bottom, painted", bottom);
  std::printf("  (%zu files listed, %d in the window; raw enumeration %.3f s)\n", listed,
              dw ? dw->count : 0, g_raw);
  DestroyWindow(w);
  Pump();
}

}  // namespace

int main(int argc, char** argv) {
  const BenchArgs args = ParseBenchArgs(argc, argv);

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
  std::string base = std::string(temp) + "mavlen_bench_dirwnd";
  CreateDirectoryA(base.c_str(), nullptr);
  std::string empty = base + "\\empty";
  CreateDirectoryA(empty.c_str(), nullptr);
  for (int count : args.counts) {
    for (bool longNames : args.longNames) {
      UseNames(base, longNames);
      std::string dir = MakeTree(base, count);
      Measure(dir, empty, count);
      SetCurrentDirectoryA(temp);
      if (!args.keep) RemoveTree(dir);
    }
  }
  RemoveDirectoryA(empty.c_str());
  if (!args.keep) RemoveDirectoryA(base.c_str());
  return 0;
}
