#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "shell/import/importdlg.h"
#include "tests/tools/boxes.h"

namespace {

// A box that no test answers would hold the whole run until ctest's
// time-out. The watchdog reports it, closes it the way a user pressing
// Escape would, and makes the run fail.
std::atomic<int> g_unanswered{0};
std::atomic<bool> g_stop{false};

void Watchdog() {
  std::map<HWND, ULONGLONG> firstSeen;
  constexpr ULONGLONG kPatienceMs = 30000;
  while (!g_stop) {
    std::vector<HWND> boxes;
    for (HWND b; (b = FindBoxOfProcess(GetCurrentProcessId(), boxes)) != nullptr;)
      boxes.push_back(b);
    std::map<HWND, ULONGLONG> still;
    ULONGLONG now = GetTickCount64();
    for (HWND b : boxes) {
      auto it = firstSeen.find(b);
      ULONGLONG since = it == firstSeen.end() ? now : it->second;
      if (now - since > kPatienceMs) {
        BoxSeen seen = ReadBox(b);
        std::fprintf(stderr, "\n*** UNANSWERED BOX closed by the watchdog: [%s] %s\n",
                     seen.caption.c_str(), seen.text.c_str());
        ++g_unanswered;
        PostMessageA(b, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(b, WM_CLOSE, 0, 0);
        continue;
      }
      still[b] = since;
    }
    firstSeen.swap(still);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

// '*' and '?' as in a test filter.
bool Glob(const char* pattern, const char* text) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '*') return Glob(pattern + 1, text) || (*text != '\0' && Glob(pattern, text + 1));
  return *text != '\0' && (*pattern == '?' || *pattern == *text) && Glob(pattern + 1, text + 1);
}

// ctest runs one process per test suite (MAVLEN_TEST_SUITE), so that -R
// picks one. A filter the user gives (GTEST_FILTER) keeps, in that process,
// only its patterns that can name the suite: each pattern "S.T" whose S
// matches the suite, or a pattern without a suite part, taken as a test
// name. Nothing left: the process runs no test.
std::string SuiteFilter(const std::string& suite, const std::string& user) {
  std::string positive = user.substr(0, user.find('-'));
  std::string negative = user.find('-') == std::string::npos ? "" : user.substr(user.find('-'));
  if (positive.empty()) positive = "*";
  std::string out;
  std::stringstream patterns(positive);
  for (std::string p; std::getline(patterns, p, ':');) {
    std::size_t dot = p.find('.');
    std::string test = dot == std::string::npos ? p : p.substr(dot + 1);
    if (dot != std::string::npos && !Glob(p.substr(0, dot).c_str(), suite.c_str())) continue;
    // A parameterised suite is named "Instance/Suite".
    for (const std::string& s : {suite, "*/" + suite})
      out += (out.empty() ? "" : ":") + s + "." + test;
  }
  return out.empty() ? "-*" : out + negative;
}

// Every suite that the program holds must have a ctest entry, or its tests
// would never run: MAVLEN_KNOWN_SUITES lists the suites the build found.
int CheckSuitesRegistered(const std::string& known) {
  std::set<std::string> names;
  std::stringstream list(known);
  for (std::string n; std::getline(list, n, ';');) names.insert(n);
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  int missing = 0;
  for (int i = 0; i < all.total_test_suite_count(); ++i) {
    std::string name = all.GetTestSuite(i)->name();
    std::string bare = name.substr(name.find('/') == std::string::npos ? 0 : name.find('/') + 1);
    if (names.count(bare)) continue;
    std::fprintf(stderr, "*** test suite %s has no ctest entry\n", name.c_str());
    ++missing;
  }
  return missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // No platform box may wait for a user who is not there.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* known = std::getenv("MAVLEN_KNOWN_SUITES")) return CheckSuitesRegistered(known);
  if (const char* suite = std::getenv("MAVLEN_TEST_SUITE")) {
    const char* user = std::getenv("GTEST_FILTER");
    GTEST_FLAG_SET(filter, SuiteFilter(suite, user ? user : ""));
  }
  // The tests load tools many times over; the one that tests the start-up
  // offer of the group import switches it on for itself.
  SetStartupImportOffer(false);
  std::thread watchdog(Watchdog);
  int result = RUN_ALL_TESTS();
  g_stop = true;
  watchdog.join();
  if (g_unanswered > 0) {
    std::fprintf(stderr, "*** %d box(es) were left unanswered by the tests\n", g_unanswered.load());
    return 1;
  }
  return result;
}
