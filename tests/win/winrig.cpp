/*
 * Supports Windows UI tests by running real windows and input in this process. BoxAnswerer's
 * thread finds a process's boxes one at a time, runs optional work in each, presses the next named
 * button and records what it read, while the test thread collects the record after joining.
 * ShellTest::SetUp gives each test a fresh ini file and reset g_shell before MakeShell creates the
 * main window, and TearDown destroys that window, drains its messages and restores the state. The
 * file, input, probe-process and screen-capture helpers serve those tests.
 */
#include "tests/win/winrig.h"

#include <cstdlib>
#include <fstream>

#include "common/winraii.h"
#include "shell/app/mainwnd.h"
#include "shell/core/settings.h"

BoxAnswerer::BoxAnswerer(std::vector<std::string> answers, DWORD pid, DWORD timeoutMs)
    : answers_(std::move(answers)), pid_(pid), timeoutMs_(timeoutMs) {
  // Started in the body, so answers_, work_, pid_ and the time-out are already set when Run reads
  // them.
  thread_ = std::thread([this] { Run(); });
}

BoxAnswerer::BoxAnswerer(std::vector<std::string> answers, std::vector<BoxWork> work, DWORD pid,
                         DWORD timeoutMs)
    : answers_(std::move(answers)), work_(std::move(work)), pid_(pid), timeoutMs_(timeoutMs) {
  thread_ = std::thread([this] { Run(); });
}

BoxAnswerer::~BoxAnswerer() {
  // Setting stop_ first makes Run leave at its next loop check instead of waiting out the
  // remaining answers; join then waits for a box being handled.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void BoxAnswerer::Run() {
  // Elapsed time is an unsigned DWORD difference, so it stays right even when the tick count wraps
  // past zero.
  DWORD start = GetTickCount();
  std::vector<HWND> answered;
  size_t next = 0;
  // Ends on the last answer, a stop, or the time-out; with two answers and 15000 ms, a run where
  // only one box appears loops until 15 s have passed.
  while (next < answers_.size() && !stop_ && GetTickCount() - start < timeoutMs_) {
    // A box just pressed may linger for a moment; never answer it twice.
    std::vector<HWND> alive;
    for (HWND h : answered)
      if (IsWindow(h)) alive.push_back(h);
    answered = alive;
    HWND box = FindBoxOfProcess(pid_, answered);
    if (!box) {
      Sleep(20);
      continue;
    }
    Sleep(50);  // let the box finish painting its controls
    BoxSeen seen = ReadBox(box);
    // A box whose buttons cannot be read yet is tried again on a later pass without using up an
    // answer.
    if (seen.buttons.empty()) continue;
    // Work is optional per box: a shorter work_ vector or an empty function skips it.
    if (next < work_.size() && work_[next]) work_[next](box);
    // next advances only when a button is pressed, so answers_[i] always goes to the i-th box
    // answered.
    PressButton(box, answers_[next++]);
    answered.push_back(box);
    // seen_ is the only member both threads touch, so only its append is locked.
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(seen);
  }
}

std::vector<BoxSeen> BoxAnswerer::Seen() {
  // Joining first means the record is final; a second call finds the thread already joined and
  // returns the same boxes.
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

std::vector<BoxSeen> BoxAnswerer::SeenWhenReturned() {
  stop_ = true;
  return Seen();
}

// Retries with a process-wide counter until a new directory is made, such as base + "mvt1234_7";
// InterlockedIncrement keeps names apart across threads.
TempDir::TempDir() {
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  static LONG counter = 0;
  for (;;) {
    char name[MAX_PATH];
    wsprintfA(name, "%smvt%lu_%ld", base, GetCurrentProcessId(), InterlockedIncrement(&counter));
    if (CreateDirectoryA(name, nullptr)) {
      path_ = name;
      return;
    }
  }
}

namespace {
// Clears each entry's attributes so read-only files can go, empties subdirectories depth first,
// then removes the directory itself; failures are ignored.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if (n == "." || n == "..") continue;
      std::string p = dir + "\\" + n;
      SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(p);
      else
        DeleteFileA(p.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}
}  // namespace

TempDir::~TempDir() { RemoveTree(path_); }

namespace {
// Shares delete access too: the platform's rename keeps the file open for
// deletion for a moment after it appears under its new name, and an open
// without that sharing fails then.
bool TryReadFile(const std::string& path, std::string* text) {
  File f(CreateFileA(path.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     0, nullptr));
  // A file that cannot be opened leaves text untouched.
  if (!f) return false;
  text->clear();
  char buffer[4096];
  // Reads in 4 KB pieces until a read returns no bytes or fails.
  DWORD n = 0;
  while (ReadFile(f.get(), buffer, sizeof buffer, &n, nullptr) && n > 0) text->append(buffer, n);
  return true;
}
}  // namespace

// A missing or unreadable file gives "".
std::string ReadFileText(const std::string& path) {
  std::string text;
  TryReadFile(path, &text);
  return text;
}

// Polls every 20 ms; with waitMs 10000 it tries at waited 0, 20, … 10000, 501 reads in all, before
// giving up.
std::string TakeProbeReport(const std::string& out, int waitMs) {
  std::string text;
  for (int waited = 0;; waited += 20) {
    // The probe writes beside and renames, so a file that is there is whole.
    if (TryReadFile(out, &text)) break;
    if (waited >= waitMs) return std::string();
    Sleep(20);
  }
  DeleteFileA(out.c_str());
  return text;
}

void WriteFileText(const std::string& path, const std::string& text) {
  // Binary mode writes "\r\n" and bitmap bytes exactly as given.
  std::ofstream f(path, std::ios::binary);
  f << text;
}

bool IsDirectory(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Messages are dispatched without TranslateMessage, so key presses pumped here produce no WM_CHAR.
void DrainMessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message != WM_QUIT) DispatchMessageA(&m);
  }
}

namespace {
// The do-while pumps at least once even for 0 ms, sleeping 10 ms between pumps.
void Run(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    DrainMessages();
    Sleep(10);
  } while (GetTickCount() - start < ms);
}
}  // namespace

void UserMouse(POINT screen, DWORD buttonFlags, DWORD ms) {
  SetCursorPos(screen.x, screen.y);
  INPUT in[2] = {};
  in[0].type = INPUT_MOUSE;
  // Absolute input spans 0..65535 over the screen; on a 1024-pixel-wide screen x 512 maps to
  // 512*65535/1023 = 32799.
  in[0].mi.dx = (screen.x * 65535) / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in[0].mi.dy = (screen.y * 65535) / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1] = in[0];
  in[1].mi.dwFlags |= buttonFlags;
  // With no button flags only the move is sent.
  SendInput(buttonFlags ? 2 : 1, in, sizeof(INPUT));
  Run(ms);
}

OtherProgram::OtherProgram(int x, int y, int cx, int cy) {
  // For (10, 20, 300, 200) the tail is " /window /at=10,20,300,200"; CreateProcessA needs the
  // writable buffer that data() gives.
  std::string line = std::string("\"") + LAUNCHPROBE_EXE + "\" /window /at=" + std::to_string(x) +
                     "," + std::to_string(y) + "," + std::to_string(cx) + "," + std::to_string(cy);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  // On failure pi_ stays zeroed, so the destructor returns at once.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi_))
    return;
  // Up to 100 tries of 50 ms each; the process id check skips a probe window of another instance,
  // and pumping keeps this process's windows answering meanwhile.
  for (int i = 0; i < 100 && !window_; ++i) {
    Run(50);
    HWND w = FindWindowA("MavlenProbe", "probe");
    DWORD pid = 0;
    if (w) GetWindowThreadProcessId(w, &pid);
    if (pid == pi_.dwProcessId && IsWindowVisible(w)) window_ = w;
  }
  Run(300);  // painted
}

OtherProgram::~OtherProgram() {
  if (!pi_.hProcess) return;
  // Asks the window to close, then ends the process if it has not exited within 5 s.
  if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
}

POINT OtherProgram::At(int x, int y) const {
  POINT p = {x, y};
  ClientToScreen(window_, &p);
  return p;
}

void UserKey(WORD vk, DWORD ms) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Down and up go in one SendInput so no other input falls between them.
  SendInput(2, in, sizeof(INPUT));
  Run(ms);
}

void ShellTest::SetUp() {
  char cwd[MAX_PATH];
  // Kept so TearDown can restore a directory the test changed.
  GetCurrentDirectoryA(sizeof cwd, cwd);
  oldCwd_ = cwd;
  ini_ = temp_ / "mavlen.ini";
  // The 8.3 names of MS-DOS, which most suites check; the long-name suites
  // turn them on.
  WriteFileText(ini_, "[Mavlen]\r\nMavlenDir=" + (temp_ / "MAVLEN") + "\r\nLongNames=0\r\nProgramIcons=0\r\n");
  UseIniFile(ini_);
  g_shell = ShellState{};
  g_shell.instance = GetModuleHandleA(nullptr);
  // Static, so the classes are registered once per process, because registering an existing class
  // fails; each test still asserts the result.
  static bool registered = RegisterShellClasses(g_shell.instance);
  ASSERT_TRUE(registered);
}

void ShellTest::TearDown() {
  // The window goes first so the WM_QUIT it may post is dropped by DrainMessages before the state
  // is reset.
  if (g_shell.mainWindow && IsWindow(g_shell.mainWindow)) DestroyWindow(g_shell.mainWindow);
  DrainMessages();
  g_shell = ShellState{};
  UseIniFile("");
  SetCurrentDirectoryA(oldCwd_.c_str());
}

void ShellTest::SetIni(const std::string& key, const std::string& value) {
  WritePrivateProfileStringA("Mavlen", key.c_str(), value.c_str(), ini_.c_str());
}

std::string ShellTest::GetIni(const std::string& key) {
  char buffer[400];
  // The count excludes the terminator; a missing key gives "" and values longer than 399
  // characters are cut.
  DWORD n =
      GetPrivateProfileStringA("Mavlen", key.c_str(), "", buffer, sizeof buffer, ini_.c_str());
  return std::string(buffer, n);
}

HWND ShellTest::MakeShell(bool shellMode) {
  // Set before creation so the window sees the mode while it is created.
  g_shell.shellMode = shellMode;
  return CreateMainWindow(g_shell.instance);
}

std::string ArtifactPath(const std::string& name) {
  const char* dir = std::getenv("MAVLEN_ARTIFACTS");
  if (!dir) return std::string();
  std::string path = dir;
  for (char& c : path)
    if (c == '/') c = '\\';
  // MAVLEN_ARTIFACTS of /tmp/art and name a.bmp give "Z:\tmp\art\a.bmp".
  return "Z:" + path + "\\" + name;
}

void SaveWindowShot(HWND w, const std::string& name) {
  std::string path = ArtifactPath(name);
  if (path.empty()) return;
  RECT r{};
  GetWindowRect(w, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(mem, bmp);
  // Copies from the screen, so whatever covers the window appears in the picture.
  BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // The bitmap is deselected before GetDIBits, which needs it outside any DC.
  SelectObject(mem, old);
  // Negative height stores rows top line first, 24 bits per pixel.
  BITMAPINFOHEADER bi{sizeof bi, width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Rows are padded to 4 bytes: width 10 gives 30 bytes, stored as 32.
  std::string bits(static_cast<size_t>(((width * 3 + 3) & ~3) * height), '\0');
  GetDIBits(mem, bmp, 0, static_cast<UINT>(height), &bits[0], reinterpret_cast<BITMAPINFO*>(&bi),
            DIB_RGB_COLORS);
  // Total file size and the offset of the pixels, which follow the two headers directly.
  BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi + bits.size()), 0, 0,
                      sizeof fh + sizeof bi};
  std::string file(reinterpret_cast<char*>(&fh), sizeof fh);
  file.append(reinterpret_cast<char*>(&bi), sizeof bi);
  file += bits;
  WriteFileText(path, file);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

std::vector<DWORD> GrabPixels(HWND w, int x, int y, int width, int height) {
  std::vector<DWORD> pixels;
  // A zero or negative size returns no pixels.
  if (width <= 0 || height <= 0) return pixels;
  HDC dc = GetDC(w);
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, dc, x, y, SRCCOPY);
    // Flushes so the blit has finished before the section's memory is read.
    GdiFlush();
    const auto* px = static_cast<const DWORD*>(bits);
    pixels.assign(px, px + static_cast<size_t>(width) * static_cast<size_t>(height));
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(w, dc);
  return pixels;
}
