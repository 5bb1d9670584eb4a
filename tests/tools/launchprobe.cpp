// A program for the launch tests. It writes what it was started with into
// the file named by the environment variable MAVLEN_PROBE_OUT, one item a
// line: its command tail (the command line after its own name), its current
// directory, and its show command (-1 when none was given). With "/window"
// in the tail it then shows a top-level window of class "MavlenProbe" with
// that show command and stays until the window is closed (20 s at most;
// 120 s with "/linger"); "/at=X,Y,W,H" gives its place. The window shows
// red over its left half and blue over its right, for pictures of it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TailOf(const char* line) {
  const char* p = line;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

void Record(const std::string& text) {
  char out[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("MAVLEN_PROBE_OUT", out, sizeof out)) return;
  // Written beside and renamed, so a reader never sees half of it.
  std::string temp = std::string(out) + ".part";
  HANDLE f = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
  CloseHandle(f);
  MoveFileExA(temp.c_str(), out, MOVEFILE_REPLACE_EXISTING);
}

void Paint(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT rc;
  GetClientRect(w, &rc);
  RECT left = {0, 0, rc.right / 2, rc.bottom}, right = {rc.right / 2, 0, rc.right, rc.bottom};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &left, red);
  FillRect(dc, &right, blue);
  DeleteObject(red);
  DeleteObject(blue);
  EndPaint(w, &ps);
}

LRESULT CALLBACK ProbeProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    Paint(w);
    return 0;
  }
  if (msg == WM_TIMER || msg == WM_CLOSE) {
    DestroyWindow(w);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  std::string tail = TailOf(GetCommandLineA());
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof cwd, cwd);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  GetStartupInfoA(&si);
  int given = (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : -1;
  Record(tail + "\n" + cwd + "\n" + std::to_string(given) + "\n");
  if (tail.find("/window") == std::string::npos) return 0;

  WNDCLASSA wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.lpszClassName = "MavlenProbe";
  RegisterClassA(&wc);
  int x = 300, y = 300, cx = 400, cy = 300;
  size_t at = tail.find("/at=");
  if (at != std::string::npos) sscanf(tail.c_str() + at + 4, "%d,%d,%d,%d", &x, &y, &cx, &cy);
  HWND w = CreateWindowA("MavlenProbe", "probe", WS_OVERLAPPEDWINDOW, x, y, cx, cy, nullptr,
                         nullptr, instance, nullptr);
  ShowWindow(w, show);
  SetTimer(w, 1, tail.find("/linger") != std::string::npos ? 120000 : 20000, nullptr);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
