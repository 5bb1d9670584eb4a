// What the trash index costs a delete of many files, against the
// platform's own floor in the same run: the same files moved into the
// trash directory by MoveFileA alone.
//
//   bench_trashindex [COUNT...]     (default counts 1000 3000)
//
// Measured: a delete's trip into the trash with its index notes (one
// batch, one write of the index at its end) against the bare moves; and
// listing the trash for Restore Files (reading the index and matching it to
// the directory) against a raw enumeration of the trash directory.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchdir.h"
#include "shell/tools/trashstore.h"

namespace {

std::string g_base;

void MakeFiles(const std::string& dir, int count) {
  CreateDirectoryA(dir.c_str(), nullptr);
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.TXT", i);
    HANDLE f = CreateFileA((dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           0, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }
}

void EmptyDir(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileA((dir + "\\" + found.cFileName).c_str());
  } while (FindNextFileA(h, &found));
  FindClose(h);
}

// Moves every file of `from` into the trash; with `noted`, each move is
// noted in the index as a delete notes it.
double MoveAll(const std::string& from, const std::string& trash, int count, bool noted) {
  double start = Now();
  {
    TrashIndexBatch batch;
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%07d.TXT", i);
      std::string source = from + "\\" + name;
      if (!MoveFileA(source.c_str(), (trash + "\\" + name).c_str())) continue;
      if (noted) NoteTrashed(name, source);
    }
  }
  return Now() - start;
}

double RawEnumerate(const std::string& dir) {
  double start = Now();
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  std::size_t n = 0;
  if (h != INVALID_HANDLE_VALUE) {
    do ++n;
    while (FindNextFileA(h, &found));
    FindClose(h);
  }
  return n ? Now() - start : 0;
}

void Measure(int count) {
  std::string files = g_base + "\\FILES", trash = GetTrashDir();
  double bare = 1e30, noted = 1e30, raw = 1e30, listed = 1e30;
  for (int run = 0; run < 3; ++run) {
    for (bool note : {false, true}) {
      EmptyDir(trash);
      MakeFiles(files, count);
      double t = MoveAll(files, trash, count, note);
      (note ? noted : bare) = std::min(note ? noted : bare, t);
    }
    raw = std::min(raw, RawEnumerate(trash));
    double start = Now();
    std::size_t n = TrashContents(trash).size();
    listed = std::min(listed, Now() - start);
    if (n != static_cast<std::size_t>(count)) std::printf("  listed %zu of %d\n", n, count);
  }
  std::printf("%d files:\n", count);
  std::printf("  %-44s %8.3f s\n", "moved into the trash (MoveFileA alone)", bare);
  std::printf("  %-44s %8.3f s  %5.2f x bare\n", "moved and noted in the index", noted,
              noted / bare);
  std::printf("  %-44s %8.4f s\n", "raw enumeration of the trash", raw);
  std::printf("  %-44s %8.4f s  %5.2f x raw\n", "listed for Restore Files", listed, listed / raw);
  EmptyDir(trash);
}

}  // namespace

int main(int argc, char** argv) {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  g_base = std::string(temp) + "mvbti" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(g_base.c_str(), nullptr);
  std::string ini = g_base + "\\BENCH.INI";
  WritePrivateProfileStringA("Mavlen", "MavlenDir", (g_base + "\\MAVLEN").c_str(), ini.c_str());
  UseIniFile(ini);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1000, 3000};
  for (int count : counts) Measure(count);
  EmptyDir(g_base + "\\FILES");
  RemoveDirectoryA((g_base + "\\FILES").c_str());
  return 0;
}
