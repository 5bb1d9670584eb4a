#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char** argv) {
  // No platform box may wait for a user who is not there.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ::testing::InitGoogleTest(&argc, argv);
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
