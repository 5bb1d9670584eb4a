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
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "shell/core/shellstate.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/readdir.h"

namespace {

double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

size_t RawEnumeration() {
  WIN32_FIND_DATAA fd;
  size_t n = 0;
  HANDLE h = FindFirstFileA("*.*", &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

double g_raw = 1e30;  // the best raw enumeration of the directory measured

// The best of several runs, each after a raw enumeration, so that the floor
// is measured under the conditions of what is compared with it.
template <class F>
double Best(int runs, F&& f) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    double t0 = Now();
    RawEnumeration();
    double t1 = Now();
    g_raw = std::min(g_raw, t1 - t0);
    f();
    best = std::min(best, Now() - t1);
  }
  return best;
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// --- The directories ----------------------------------------------------------

std::string RandomName(std::mt19937& rng) {
  static const char kChars[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-$~!";
  static const char* const kExts[] = {"",    "txt", "doc", "exe", "com", "bat", "pif", "ini",
                                      "dat", "bak", "c",   "h",   "obj", "BMP", "Wri", "1"};
  std::uniform_int_distribution<int> len(1, 8), ch(0, sizeof kChars - 2), ext(0, 15);
  std::string n;
  for (int i = len(rng); i > 0; --i) n += kChars[ch(rng)];
  const char* e = kExts[ext(rng)];
  if (*e) n = n + "." + e;
  return n;
}

struct PlannedFile {
  std::string name;
  int size;
  long long unixTime;
};

std::vector<PlannedFile> Plan(int count) {
  std::mt19937 rng(static_cast<unsigned>(count));
  std::uniform_int_distribution<int> size(0, 200000);
  std::uniform_int_distribution<long long> when(473385600LL, 1735689600LL);
  std::set<std::string> seen;
  std::vector<PlannedFile> files;
  while (static_cast<int>(files.size()) < count) {
    std::string name = RandomName(rng);
    std::string folded = name;
    CharUpperA(&folded[0]);
    if (!seen.insert(folded).second) continue;
    files.push_back({name, size(rng), when(rng) / 2 * 2});
  }
  return files;
}

using UnixNameFn = char*(CDECL*)(LPCWSTR);

std::string UnixPath(UnixNameFn fn, const std::string& path) {
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
  char* unix = fn(wide);
  std::string out = unix ? unix : "";
  if (unix) HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

// The host's python makes the files (in the order given) under Wine.
bool MakeOnHost(const std::string& base, const std::string& dir,
                const std::vector<PlannedFile>& files) {
  auto fn = reinterpret_cast<UnixNameFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!fn) return false;
  std::string manifest = base + "\\manifest.txt", script = base + "\\make.py";
  FILE* m = std::fopen(manifest.c_str(), "wb");
  if (!m) return false;
  for (const PlannedFile& f : files)
    std::fprintf(m, "%s\t%d\t%lld\n", f.name.c_str(), f.size, f.unixTime);
  std::fclose(m);
  FILE* py = std::fopen(script.c_str(), "wb");
  if (!py) return false;
  std::fputs(
      "import os, sys\n"
      "d, m = sys.argv[1], sys.argv[2]\n"
      "for line in open(m, encoding='latin-1'):\n"
      "    n, s, t = line.rstrip('\\n').split('\\t')\n"
      "    p = os.path.join(d, n)\n"
      "    fd = os.open(p, os.O_CREAT | os.O_WRONLY, 0o644)\n"
      "    os.ftruncate(fd, int(s))\n"
      "    os.close(fd)\n"
      "    os.utime(p, (int(t), int(t)))\n"
      "open(sys.argv[3], 'w').close()\n",
      py);
  std::fclose(py);
  std::string finished = base + "\\made.ok";
  DeleteFileA(finished.c_str());
  std::string cmd = "Z:\\usr\\bin\\python3 " + UnixPath(fn, script) + " " + UnixPath(fn, dir) +
                    " " + UnixPath(fn, manifest) + " " + UnixPath(fn, finished);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  bool made = false;
  for (int waited = 0; waited < 600 && !made; ++waited) {
    Sleep(500);
    made = GetFileAttributesA(finished.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  DeleteFileA(finished.c_str());
  DeleteFileA(manifest.c_str());
  DeleteFileA(script.c_str());
  return made;
}

void MakeHere(const std::string& dir, const std::vector<PlannedFile>& files) {
  for (const PlannedFile& f : files) {
    HANDLE h = CreateFileA((dir + "\\" + f.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;
    SetFilePointer(h, f.size, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
  }
}

std::string MakeTree(const std::string& base, const std::string& name,
                     const std::vector<PlannedFile>& files) {
  std::string dir = base + "\\" + name;
  std::string done = dir + ".ok";
  if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) return dir;
  std::printf("making %zu files in %s ...\n", files.size(), dir.c_str());
  std::fflush(stdout);
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA(dir.c_str(), nullptr);
  if (!MakeOnHost(base, dir, files)) MakeHere(dir, files);
  CloseHandle(CreateFileA(done.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  return dir;
}

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if (n != "." && n != "..") DeleteFileA((dir + "\\" + n).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
  DeleteFileA((dir + ".ok").c_str());
}

// --- The measurements ---------------------------------------------------------

void Report(const char* what, double t) {
  std::printf("  %-46s %8.4f s  %5.2f x raw\n", what, t, t / g_raw);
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
  const int runs = count >= 100000 ? 5 : 9;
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
  bool keep = false;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--keep")
      keep = true;
    else
      counts.push_back(std::atoi(a.c_str()));
  }
  if (counts.empty()) counts = {10000, 100000};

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
  for (int count : counts) {
    std::string dir = MakeTree(base, "n" + std::to_string(count), Plan(count));
    Measure(dir, empty, count);
    SetCurrentDirectoryA(temp);
    if (!keep) RemoveTree(dir);
  }
  RemoveDirectoryA(empty.c_str());
  if (!keep) RemoveDirectoryA(base.c_str());
  return 0;
}
