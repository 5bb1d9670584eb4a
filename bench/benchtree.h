// What the tree benchmarks share: the 20,000-directory tree they measure
// on (made once, kept with --keep) and the platform's floor, a plain
// recursive FindFirstFileA walk with full paths and no change of directory.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

// Each middle directory holds kLeaves leaves, so the tree has 10 top directories, 10 * 10 = 100
// middle ones and 10 * 10 * 199 = 19,900 leaves: 20,010 in all, the figure MakeTree prints.
inline constexpr int kTop = 10, kMiddle = 10, kLeaves = 199;  // 10 + 100 + 19,900 directories

// The index is padded to three digits: ("LEAF", 7) gives "LEAF007". The 16-byte buffer holds the
// longest name, "LEAF198", with room to spare.
inline std::string Name(const char* prefix, int i) {
  char s[16];
  std::snprintf(s, sizeof s, "%s%03d", prefix, i);
  return s;
}

// The COMPLETE directory is made last. A tree whose making was cut short therefore has no mark and
// is made again on the next run, where directories that already exist only make CreateDirectoryA
// fail. Returns whether the mark was made.
inline bool MakeTree(const std::string& base) {
  std::string done = base + "\\COMPLETE";
  if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  std::printf("making %d directories under %s ...\n",
              kTop + kTop * kMiddle + kTop * kMiddle * kLeaves, base.c_str());
  CreateDirectoryA(base.c_str(), nullptr);
  for (int a = 0; a < kTop; ++a) {
    std::string pa = base + "\\" + Name("TOP", a);
    CreateDirectoryA(pa.c_str(), nullptr);
    for (int b = 0; b < kMiddle; ++b) {
      std::string pb = pa + "\\" + Name("MID", b);
      CreateDirectoryA(pb.c_str(), nullptr);
      for (int c = 0; c < kLeaves; ++c)
        CreateDirectoryA((pb + "\\" + Name("LEAF", c)).c_str(), nullptr);
    }
  }
  return CreateDirectoryA(done.c_str(), nullptr) != 0;
}

// Removes directories depth first and deletes no files, so it empties only trees of bare
// directories such as MakeTree's, COMPLETE included. It skips every name starting with '.', not
// only "." and "..".
inline void RemoveTree(const std::string& dir) {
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

// Counts the directories below dir, dir itself excluded. It neither follows nor counts reparse
// points. On MakeTree's base it also counts the COMPLETE mark.
inline int RawWalk(const std::string& dir) {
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
