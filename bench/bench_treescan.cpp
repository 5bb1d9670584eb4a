// What a user waits for when a tree window opens: the scan of a drive that
// holds a 20,000-directory tree, against the platform's floor (a plain
// recursive FindFirstFileA walk of the same drive, full paths, no change of
// directory), and the load of the same tree from a fresh cache file.
//
//   bench_treescan.exe [DRIVE-LETTER [--keep]]
// The tree is made in X:\TREEBNCH (C: by default) and removed at the end
// unless --keep asks to reuse it next time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchtree.h"
#include "shell/core/settings.h"
#include "shell/tree/treescan.h"

namespace {

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

template <class F>
double Time(F f) {
  LARGE_INTEGER a, b;
  QueryPerformanceCounter(&a);
  f();
  QueryPerformanceCounter(&b);
  return Seconds(a, b);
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
  std::string ini = std::string(temp) + "benchtree.ini";
  WritePrivateProfileStringA("Mavlen", "MavlenDir", (std::string(temp) + "BENCHMAV").c_str(),
                             ini.c_str());
  UseIniFile(ini);

  // Alternate the two so that neither gains from a warmer cache; keep the best.
  std::vector<double> raw, scan, cached;
  int rawCount = 0, scanCount = 0;
  for (int round = 0; round < 6; ++round) {
    auto walk = [&] { raw.push_back(Time([&] { rawCount = RawWalk(root); })); };
    if (round % 2 == 0) walk();
    DeleteFileA(TreeCachePath(drive).c_str());
    DirTree t;
    scan.push_back(Time([&] { LoadTree(t, drive); }));
    scanCount = t.count;
    if (round % 2 == 1) walk();
    SaveTreeCache(t);
    DirTree fromCache;
    cached.push_back(Time([&] { LoadTree(fromCache, drive); }));
  }
  for (std::size_t i = 0; i < raw.size(); ++i)
    std::printf("round %zu: raw %.3f s, scan %.3f s\n", i + 1, raw[i], scan[i]);
  double r = *std::min_element(raw.begin(), raw.end());
  double s = *std::min_element(scan.begin(), scan.end());
  double c = *std::min_element(cached.begin(), cached.end());
  std::printf("raw FindFirstFileA walk: %d directories in %.3f s (%.0f us each)\n", rawCount, r,
              1e6 * r / rawCount);
  std::printf("tree scan:               %d directories in %.3f s\n", scanCount, s);
  std::printf("tree from fresh cache:   %.3f s\n", c);
  std::printf("ratio scan / raw walk:   %.3f (goal at most 1.1)\n", s / r);
  std::printf("ratio scan / cache load: %.1f (goal at least 20)\n", s / c);
  DeleteFileA(TreeCachePath(drive).c_str());
  // The tree would slow down every later scan of the drive.
  if (!(argc > 2 && std::string(argv[2]) == "--keep")) RemoveTree(root + "\\TREEBNCH");
  return 0;
}
