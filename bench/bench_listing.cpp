// Opening and re-sorting a directory listing, against the platform's own
// floor: a raw FindFirstFileA/FindNextFileA enumeration of the same
// directory in the same run.
//
//   bench_listing [--keep] [COUNT...]     (default counts 10000 100000)
//
// Files get random 8.3 names (mixed case, digits, punctuation), sizes and
// dates, so that every order starts from shuffled input; the name order is
// also measured from an explicitly shuffled array, since the platform may
// hand names out already sorted. --keep leaves the directories for the next
// run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/benchdir.h"
#include "shell/dirwin/listing.h"
#include "shell/dirwin/readdir.h"

namespace {

void Report(const char* what, double t) {
  std::printf("  %-48s %7.3f s  %5.2f x raw\n", what, t, t / g_raw);
}

void Measure(int count, const std::string& dir) {
  SetCurrentDirectoryA(dir.c_str());
  const int runs = count >= 100000 ? 5 : 9;
  size_t listed = RawEnumeration();  // warms the platform's directory cache
  g_raw = 1e30;
  Best(runs, [] {});
  std::printf("%d files:\n", count);

  std::vector<DirEntry> entries;
  const struct {
    const char* what;
    int key;
  } opens[] = {{"open by name (ReadDirectory)", kSortName},
               {"open by size (shuffled input)", kSortSize},
               {"open by date (shuffled input)", kSortDate},
               {"open by kind", kSortKind}};
  for (const auto& o : opens)
    Report(o.what, Best(runs, [&] { ReadDirectory("*.*", o.key, entries); }));

  // What a window does to show its first screen, and every line once.
  ReadDirectory("*.*", kSortName, entries);
  size_t chars = 0;
  Report("open by name + format the first 15 lines", Best(runs, [&] {
           ReadDirectory("*.*", kSortName, entries);
           for (size_t i = 0; i < entries.size() && i < 15; ++i)
             chars += FormatEntryLine(entries[i], kViewLong).size();
         }));
  Report("open by name + format every line", Best(runs, [&] {
           ReadDirectory("*.*", kSortName, entries);
           for (const DirEntry& e : entries) chars += FormatEntryLine(e, kViewLong).size();
         }));
  Report("format every line (Long view)", Best(runs, [&] {
           for (const DirEntry& e : entries) chars += FormatEntryLine(e, kViewLong).size();
         }));

  std::mt19937 rng(7);
  const struct {
    const char* what;
    int key;
    bool shuffle;
  } sorts[] = {{"re-sort name -> size", kSortSize, false},
               {"re-sort name -> date", kSortDate, false},
               {"re-sort name -> kind", kSortKind, false},
               {"re-sort name -> name (ordered input)", kSortName, false},
               {"sort by name from shuffled input", kSortName, true},
               {"sort by size from shuffled input", kSortSize, true}};
  for (const auto& s : sorts) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
      std::vector<DirEntry> copy = entries;
      if (s.shuffle) std::shuffle(copy.begin(), copy.end(), rng);
      best = std::min(best, Best(1, [&] { SortEntries(copy, s.key); }));
    }
    Report(s.what, best);
  }

  // The design this replaces: a name sort whose comparator asks lstrcmp.
  std::vector<DirEntry> copy = entries;
  std::shuffle(copy.begin(), copy.end(), rng);
  double t0 = Now();
  std::sort(copy.begin(), copy.end(), [](const DirEntry& a, const DirEntry& b) {
    int c = lstrcmpA(a.name.c_str(), b.name.c_str());
    return c != 0 ? c < 0 : lstrcmpA(a.extension.c_str(), b.extension.c_str()) < 0;
  });
  Report("(reference: shuffled name sort calling lstrcmp)", Now() - t0);
  std::printf("  (%zu files listed; raw %s enumeration %.3f s)\n", listed,
              g_longNames ? "FindFirstFileW" : "FindFirstFileA", g_raw);
  if (chars == 0) std::printf("no lines\n");
}

}  // namespace

int main(int argc, char** argv) {
  const BenchArgs args = ParseBenchArgs(argc, argv);
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string base = std::string(temp) + "mavlen_bench_listing";
  for (int count : args.counts) {
    for (bool longNames : args.longNames) {
      UseNames(base, longNames);
      std::string dir = MakeTree(base, count);
      Measure(count, dir);
      SetCurrentDirectoryA(temp);
      if (!args.keep) RemoveTree(dir);
    }
  }
  if (!args.keep) RemoveDirectoryA(base.c_str());
  return 0;
}
