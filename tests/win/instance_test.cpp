// The shell as a program: one copy at a time.
#include <string>

#include "tests/win/winrig.h"

#ifndef MAVLEN_EXE
#error "MAVLEN_EXE must name the built shell"
#endif

namespace {

// Owns a child process started from a command line. If the child is still running when the object
// goes, the destructor ends it with exit code 9, so a failed assertion never leaves a copy of the
// shell behind.
struct Process {
  PROCESS_INFORMATION pi{};
  bool Start(const std::string& commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // CreateProcessA takes a non-const command-line buffer, so it gets a local copy instead of the
    // caller's string.
    std::string line = commandLine;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi) != 0;
  }
  DWORD Wait(DWORD ms) {
    // A timeout returns STILL_ACTIVE instead of an exit code, so a caller that expects 0 sees a
    // process that has not ended as a failure.
    if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  ~Process() {
    if (pi.hProcess) {
      if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 9);
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    }
  }
};

struct FindMain {
  DWORD pid;
  HWND found;
};

// EnumWindows callback that returns FALSE, ending the enumeration, at the first top-level window
// owned by the wanted process whose class is "Mavlen".
BOOL CALLBACK FindMainProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<FindMain*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (pid == f->pid && std::string(cls) == "Mavlen") {
    f->found = w;
    return FALSE;
  }
  return TRUE;
}

// Polls 300 times at 50 ms, about 15 seconds, and returns null if the window never appears.
HWND WaitForMainWindow(DWORD pid) {
  for (int i = 0; i < 300; ++i) {
    FindMain f{pid, nullptr};
    EnumWindows(FindMainProc, reinterpret_cast<LPARAM>(&f));
    if (f.found) return f.found;
    Sleep(50);
  }
  return nullptr;
}

TEST(SingleInstance, SecondCopyReportsAndEnds) {
  TempDir temp;
  std::string ini = temp / "mavlen.ini";
  WriteFileText(ini, "[Mavlen]\r\nMavlenDir=" + (temp / "MAVLEN") + "\r\n");
  std::string command = std::string("\"") + MAVLEN_EXE + "\" /noshell /ini=\"" + ini + "\"";

  Process first;
  ASSERT_TRUE(first.Start(command));
  HWND main = WaitForMainWindow(first.pi.dwProcessId);
  ASSERT_TRUE(main) << "the first copy starts";
  {
    // A first start with no user tools offers the group import when there
    // are groups or Start Menu shortcuts to import: declined if it comes.
    BoxAnswerer offer({"No"}, first.pi.dwProcessId, 3000);
    for (const BoxSeen& box : offer.Seen()) EXPECT_EQ(box.caption, "Mavlen - Make User Tools");
  }
  // Gives the first copy up to 5 seconds (100 × 50 ms) to minimise its main window.
  for (int i = 0; i < 100 && !IsIconic(main); ++i) Sleep(50);
  EXPECT_TRUE(IsIconic(main)) << "its main window is minimised";

  Process second;
  ASSERT_TRUE(second.Start(command));
  // The second copy's boxes are answered with OK, and exactly one must appear: the error box.
  BoxAnswerer answers({"OK"}, second.pi.dwProcessId);
  std::vector<BoxSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen - Error");
  EXPECT_EQ(seen[0].text, "You can run only one Mavlen at a time.");
  EXPECT_EQ(second.Wait(10000), 0u) << "the second copy ends";
  EXPECT_TRUE(IsWindow(main)) << "the first copy runs on";

  // Closing through WM_CLOSE, not the destructor's TerminateProcess, checks that the first copy
  // exits with code 0 on its own.
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Wait(10000), 0u) << "closing the main window ends the shell";
}

}  // namespace
