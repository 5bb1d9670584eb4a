// The rig of the Windows tests: real windows in this process, boxes answered
// by a helper thread as a user would, and a fresh settings file and
// temporary directory for each test.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/boxes.h"

// What a user does in a dialog before pressing its button: types into its
// fields, clicks its boxes, reads what it shows. Runs on the answering
// thread, so the dialog's own thread handles what it sends.
using BoxWork = std::function<void(HWND box)>;

// Answers the next boxes of a process in order: for each, records what it
// showed and presses the button named by the next answer. Waits for them
// in Seen() or in its destructor.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::vector<std::string> answers, DWORD pid = GetCurrentProcessId(),
                       DWORD timeoutMs = 15000);
  // The same, with work[i] done in the i-th box before its button is
  // pressed.
  BoxAnswerer(std::vector<std::string> answers, std::vector<BoxWork> work,
              DWORD pid = GetCurrentProcessId(), DWORD timeoutMs = 15000);
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;
  // Waits until every answer was given (or the time-out), then returns the
  // boxes seen.
  std::vector<BoxSeen> Seen();
  // For a call that raises its boxes and returns only when they are closed:
  // once it has returned, every box it raised has been answered, so stop
  // waiting for more and return those seen. The time-out then only bounds a
  // slow machine's wait for the first box.
  std::vector<BoxSeen> SeenWhenReturned();

 private:
  void Run();
  std::vector<std::string> answers_;
  std::vector<BoxWork> work_;
  DWORD pid_;
  DWORD timeoutMs_;
  std::vector<BoxSeen> seen_;
  std::mutex mutex_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A unique empty directory under the Wine temp directory, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

std::string ReadFileText(const std::string& path);
// What the launch probe wrote into `out` (its command tail, directory and
// show command, a line each), waiting up to `waitMs` for it, and removes
// the file for the next start; "" when nothing came in that time.
std::string TakeProbeReport(const std::string& out, int waitMs = 10000);
void WriteFileText(const std::string& path, const std::string& text);
bool IsDirectory(const std::string& path);
// Drops a WM_QUIT left by a destroyed main window, so that the next modal
// loop of the test program does not end at once.
void DrainMessages();
// Real input, as a user's mouse and keyboard give it: the platform sends it
// to whatever window is under the cursor or has the focus. Each call lets
// the messages it caused run for `ms` milliseconds.
void UserMouse(POINT screen, DWORD buttonFlags, DWORD ms = 80);
void UserKey(WORD vk, DWORD ms = 80);

// A window of another program (the launch probe), red over its left half
// and blue over its right, for presses that must reach past the test
// program's own windows; closed, and the program ended, when it goes.
class OtherProgram {
 public:
  OtherProgram(int x, int y, int cx, int cy);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  HWND window() const { return window_; }
  // The screen point of a point of its client area.
  POINT At(int x, int y) const;

 private:
  PROCESS_INFORMATION pi_ = {};
  HWND window_ = nullptr;
};

// A test with its own settings file ([Mavlen] with MavlenDir in its temp
// directory) and the shell's windows classes registered. MakeShell creates
// the main window as the entry point does.
// The path of an artifact of the test run (MAVLEN_ARTIFACTS), empty when
// the run keeps none; and a picture of a window as it is on the screen,
// kept there as a .bmp.
std::string ArtifactPath(const std::string& name);
void SaveWindowShot(HWND w, const std::string& name);

// The pixels of a rectangle of a window's client area (null: the screen),
// top line first, each 0x00RRGGBB; empty when nothing could be read.
std::vector<DWORD> GrabPixels(HWND w, int x, int y, int width, int height);

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes `key=value` into [Mavlen] of the test's settings file.
  void SetIni(const std::string& key, const std::string& value);
  std::string GetIni(const std::string& key);
  HWND MakeShell(bool shellMode = false);

  TempDir temp_;
  std::string ini_;
  std::string oldCwd_;
};
