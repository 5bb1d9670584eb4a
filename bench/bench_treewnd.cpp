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

#include "shell/core/launch.h"
#include "shell/core/mainwnd.h"
#include "shell/core/settings.h"
#include "shell/tree/treescan.h"
#include "shell/tree/treewnd.h"

namespace {

constexpr int kTop = 10, kMiddle = 10, kLeaves = 199;  // 10 + 100 + 19,900 directories

std::string Name(const char* prefix, int i) {
  char s[16];
  std::snprintf(s, sizeof s, "%s%03d", prefix, i);
  return s;
}

bool MakeTree(const std::string& base) {
  if (GetFileAttributesA((base + "\\COMPLETE").c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  std::printf("making %d directories under %s ...\n", kTop + kTop * kMiddle + kTop * kMiddle * kLeaves,
              base.c_str());
  CreateDirectoryA(base.c_str(), nullptr);
  for (int a = 0; a < kTop; ++a) {
    std::string pa = base + "\\" + Name("TOP", a);
    CreateDirectoryA(pa.c_str(), nullptr);
    for (int b = 0; b < kMiddle; ++b) {
      std::string pb = pa + "\\" + Name("MID", b);
      CreateDirectoryA(pb.c_str(), nullptr);
      for (int c = 0; c < kLeaves; ++c) CreateDirectoryA((pb + "\\" + Name("LEAF", c)).c_str(), nullptr);
    }
  }
  return CreateDirectoryA((base + "\\COMPLETE").c_str(), nullptr) != 0;
}

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*.*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != '.')
        RemoveTree(dir + "\\" + fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

int RawWalk(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*.*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && fd.cFileName[0] != '.')
      n += 1 + RawWalk(dir + "\\" + fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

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
