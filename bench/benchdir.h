// What the directory benchmarks share: a clock, the platform's floor (a raw
// FindFirstFileA/FindNextFileA enumeration of the current directory), and
// directories of random files that are made once and kept between runs: 8.3
// names for the 8.3 setting, long names (blanks, mixed case, up to 60
// characters, so that each has a generated short name) for the long one.
// The files of a count are the same in every benchmark (one seed per count).
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "shell/core/settings.h"

inline double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// The command line of the directory benchmarks: [--keep] [--short|--long]
// [COUNT...], the counts 10,000 and 100,000 when none is given, each
// measured with 8.3 names and with long names unless one is asked for.
struct BenchArgs {
  bool keep = false;
  std::vector<bool> longNames = {false, true};
  std::vector<int> counts;
};
inline BenchArgs ParseBenchArgs(int argc, char** argv) {
  BenchArgs args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--keep")
      args.keep = true;
    else if (a == "--short" || a == "--long")
      args.longNames = {a == "--long"};
    else
      args.counts.push_back(std::atoi(a.c_str()));
  }
  if (args.counts.empty()) args.counts = {10000, 100000};
  return args;
}

// The setting measured, in a settings file of the benchmark's own; the
// floor follows it: the wide enumeration, which the long-name listing uses.
inline bool g_longNames = false;
inline double g_raw = 1e30;  // the best raw enumeration seen in this directory
inline void UseNames(const std::string& base, bool longNames) {
  std::string ini = base + "\\bench.ini";
  WritePrivateProfileStringA("Mavlen", "LongNames", longNames ? "1" : "0", ini.c_str());
  UseIniFile(ini);
  g_longNames = longNames;
  g_raw = 1e30;
  std::printf("%s names:\n", longNames ? "long" : "8.3");
}

inline size_t RawEnumeration();

// The best of several runs; a raw enumeration runs before each, so that the
// floor is measured under the same conditions as what is compared with it.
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

inline std::string RandomName(std::mt19937& rng) {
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

// A name as people give them: words, a number, blanks, a modern extension.
inline std::string RandomLongName(std::mt19937& rng) {
  static const char* const kWords[] = {
      "Quarterly", "Report", "Invoice", "Meeting notes", "Project Plan", "Holiday",
      "photo",     "Draft",  "final",   "Budget",        "Letter to",    "Tax Returns",
      "scan",      "Minutes", "Contract", "Presentation", "backup of",   "Copy of"};
  static const char* const kExts[] = {"txt", "docx", "pdf", "jpeg", "xlsx", "tar.gz", "md", ""};
  std::uniform_int_distribution<int> words(1, 4), word(0, 17), number(0, 99999), ext(0, 7);
  std::string n;
  for (int i = words(rng); i > 0; --i) n += std::string(n.empty() ? "" : " ") + kWords[word(rng)];
  n += " " + std::to_string(number(rng));
  const char* e = kExts[ext(rng)];
  if (*e) n = n + "." + e;
  return n;
}

struct PlannedFile {
  std::string name;
  int size;
  long long unixTime;  // seconds since 1970
};

inline std::vector<PlannedFile> Plan(int count, bool longNames) {
  std::mt19937 rng(static_cast<unsigned>(count));
  std::uniform_int_distribution<int> size(0, 200000);
  std::uniform_int_distribution<long long> when(473385600LL, 1735689600LL);  // 1985-2025
  std::set<std::string> seen;  // names must differ without regard to case
  std::vector<PlannedFile> files;
  while (static_cast<int>(files.size()) < count) {
    std::string name = longNames ? RandomLongName(rng) : RandomName(rng);
    std::string folded = name;
    CharUpperA(&folded[0]);
    if (!seen.insert(folded).second) continue;
    files.push_back({name, size(rng), when(rng) / 2 * 2});
  }
  return files;
}

// Wine looks up every new name in the whole directory, so making 100,000
// files through it takes hours; under Wine the files are made by the host.
using UnixNameFn = char*(CDECL*)(LPCWSTR);
inline UnixNameFn WineUnixName() {
  return reinterpret_cast<UnixNameFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
}

inline std::string UnixPath(UnixNameFn fn, const std::string& path) {
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
  char* unix = fn(wide);
  std::string out = unix ? unix : "";
  if (unix) HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

inline bool MakeOnHost(const std::string& base, const std::string& dir,
                       const std::vector<PlannedFile>& files) {
  UnixNameFn fn = WineUnixName();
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
  // A host program comes with no process handle, and the thread handle is
  // then not one: closing it would close another handle of this process.
  if (pi.hProcess) {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  // Its own mark says when it is done.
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

inline void MakeHere(const std::string& dir, const std::vector<PlannedFile>& files) {
  for (const PlannedFile& f : files) {
    HANDLE h = CreateFileA((dir + "\\" + f.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;
    SetFilePointer(h, f.size, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    ULARGE_INTEGER t;
    t.QuadPart = (static_cast<ULONGLONG>(f.unixTime) + 11644473600ULL) * 10000000ULL;
    FILETIME ft{t.LowPart, t.HighPart};
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
  }
}

// Makes (or reuses) a directory of `count` files, with names for the
// setting measured; returns its path.
inline std::string MakeTree(const std::string& base, int count) {
  std::string dir = base + (g_longNames ? "\\l" : "\\n") + std::to_string(count);
  std::string done = dir + ".ok";
  if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) return dir;
  std::printf("making %d files in %s ...\n", count, dir.c_str());
  std::fflush(stdout);
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA(dir.c_str(), nullptr);
  std::vector<PlannedFile> files = Plan(count, g_longNames);
  if (!MakeOnHost(base, dir, files)) MakeHere(dir, files);
  CloseHandle(CreateFileA(done.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  return dir;
}

inline void RemoveTree(const std::string& dir) {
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

inline size_t RawEnumeration() {
  if (g_longNames) {
    WIN32_FIND_DATAW fd;
    size_t n = 0;
    HANDLE h = FindFirstFileW(L"*.*", &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
  }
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
