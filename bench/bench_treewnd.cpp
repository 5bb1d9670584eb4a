// What a user waits for when a Tree tool is double-clicked: a tree window
// opening on a drive that holds a 20,000-directory tree, once from a fresh
// cache file and once by scanning the drive, each until the window is
// painted; with the platform's floor (a plain recursive FindFirstFileA walk
// of the same drive) for scale.
//
//   bench_treewnd.exe [DRIVE-LETTER [--keep]]
// The tree is made in X:\TREEBNCH (C: by default) and removed at the end
// unless --keep asks to reuse it next time (bench_treescan uses the same).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchtree.h"
#include "shell/app/mainwnd.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/tree/treescan.h"
#include "shell/tree/treewnd.h"

namespace {

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Opens a tree window on the drive and paints it; the seconds it took and
// the directories it shows. Closing it (which writes the cache) is not timed.
double OpenWindow(const std::string& root, int& count) {
  EnterDir(root);
  double start = Now();
  HWND w = OpenTreeWindow(nullptr, 0, 0, 320, 550);
  double seconds = Now() - start;
  count = w ? TreeWindowOf(w)->tree.count : -1;
  if (w) SendMessageA(w, WM_CLOSE, 0, 0);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  char letter = argc > 1 ? static_cast<char>(argv[1][0] & ~0x20) : 'C';
  int drive = letter - 'A' + 1;
  std::string root = std::string(1, letter) + ":";
  if (!MakeTree(root + "\\TREEBNCH")) {
    std::printf("cannot make the tree\n");
    return 1;
  }
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string ini = std::string(temp) + "benchtreewnd.ini";
  WritePrivateProfileStringA("Mavlen", "MavlenDir", (std::string(temp) + "BENCHMAV").c_str(),
                             ini.c_str());
  UseIniFile(ini);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  g_shell.instance = instance;
  if (!RegisterShellClasses(instance) || !CreateMainWindow(instance)) {
    std::printf("cannot make the shell's windows\n");
    return 1;
  }

  // Alternate the three so that none gains from a warmer cache; keep the best.
  std::vector<double> raw, scanned, cached;
  int rawCount = 0, scanCount = 0, cacheCount = 0;
  for (int round = 0; round < 5; ++round) {
    double start = Now();
    rawCount = RawWalk(root);
    raw.push_back(Now() - start);
    DeleteFileA(TreeCachePath(drive).c_str());
    scanned.push_back(OpenWindow(root + "\\", scanCount));  // closing writes a fresh cache
    cached.push_back(OpenWindow(root + "\\", cacheCount));
    std::printf("round %d: raw walk %.3f s, window by scan %.3f s, window from cache %.4f s\n",
                round + 1, raw.back(), scanned.back(), cached.back());
  }
  double r = *std::min_element(raw.begin(), raw.end());
  double s = *std::min_element(scanned.begin(), scanned.end());
  double c = *std::min_element(cached.begin(), cached.end());
  std::printf("raw FindFirstFileA walk:        %d directories in %.3f s\n", rawCount, r);
  std::printf("tree window by scanning:        %d directories in %.3f s\n", scanCount, s);
  std::printf("tree window from a fresh cache: %d directories in %.4f s\n", cacheCount, c);
  std::printf("ratio window by scan / raw walk:        %.3f\n", s / r);
  std::printf("ratio window by scan / window by cache: %.1f (goal at least 20)\n", s / c);
  DeleteFileA(TreeCachePath(drive).c_str());
  if (!(argc > 2 && std::string(argv[2]) == "--keep")) RemoveTree(root + "\\TREEBNCH");
  return 0;
}
