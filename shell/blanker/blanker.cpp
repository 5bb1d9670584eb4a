/*
 * Runs the screen blanker on the shell's one thread. A periodic timer on the main window drives
 * BlankerTick. When the input watch reports input, the tick restarts the idle countdown; once the
 * deadline passes, it calls StartBlanking. StartBlanking asks WhyNotBlank whether the screen may
 * go dark, then hides the cursor, captures the mouse and shows the full-screen popup, whose
 * WM_PAINT draws a random polygon, the name text and an icon. StopBlanking undoes those steps and
 * brings back the window that was in front. All of this shares one BlankerState record;
 * CreateBlanker must run first, and ArmBlanker and DisarmBlanker keep the watch and the timer
 * paired.
 */
#include "shell/blanker/blanker.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/inikeys.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "qxlib/qxlib.h"
#include "shell/blanker/blankmodel.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/core/shellmsg.h"
#include "shell/core/shellstate.h"
#include "shell/resources/resource.h"

namespace {

// Null until SetBlankerClock sets it; Now() then reads GetTickCount.
BlankerClock g_clock = nullptr;

DWORD Now() { return g_clock ? g_clock() : GetTickCount(); }

// Length limit handed to ReadSettingText when the name line is read for each painting.
constexpr unsigned kBlankNameMax = 383;

// CreateBlanker replaces the whole record with a fresh one whenever it has to make a new window,
// so no flag outlives the window it was about.
struct BlankerState {
  IdleCountdown countdown;
  bool blanking = false;
  // Counts timer ticks while the screen is dark. CountRepaintTick reports every 8th tick, so with
  // 2000 ms ticks the box moves every 16 seconds.
  std::uint8_t repaintTicks = 0;
  HWND blankerWindow = nullptr;
  // Rewritten on every idle tick that saw no input, so it names the window in front just before
  // the screen went dark.
  HWND windowToReactivate = nullptr;
  bool watching = false;      // QXLIB's watch is on for the main window
  bool timerRunning = false;  // timer 1 of the main window ticks
};

BlankerState g_blanker;

HMENU MainSystemMenu() { return GetSystemMenu(g_shell.mainWindow, FALSE); }

bool StartWatch() {
  // The flag lets StopBlanking and StartBlanking tell whether a watch is already held.
  g_blanker.watching = WatchInput(g_shell.mainWindow) != 0;
  return g_blanker.watching;
}

void EndWatch() {
  UnwatchInput();
  g_blanker.watching = false;
}

// Only the first three characters are kept; WhyNotBlank compares them with "TTY". A shorter class
// name is kept whole.
std::string ClassPrefixOf(HWND w) { return ClassNameOf(w).substr(0, 3); }

// Win32 has no true system-modal windows: a system-modal message box is a
// dialog kept above every other window.
BOOL CALLBACK FindSystemModal(HWND w, LPARAM found) {
  // Returning FALSE stops EnumWindows at the first match; TRUE goes on to the next top-level
  // window.
  if (IsWindowVisible(w) && (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
      HasClass(w, "#32770")) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

bool SystemModalWindowOpen() {
  bool found = false;
  // The flag's address travels in the LPARAM, so the callback can set it without shared state.
  EnumWindows(FindSystemModal, reinterpret_cast<LPARAM>(&found));
  return found;
}

SIZE TextExtent(HDC dc, const std::string& text) {
  SIZE s{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
  return s;
}

void DrawPolygon(HDC dc, const BlankerLayout& l) {
  MadeSelected pen(dc, CreatePen(PS_SOLID, 1, RGB(l.pen.red, l.pen.green, l.pen.blue)));
  // If a pen or brush cannot be made, the polygon is skipped, but the text and icon are still
  // drawn.
  if (!pen.ok()) return;
  MadeSelected brush(dc, CreateSolidBrush(RGB(l.brush.red, l.brush.green, l.brush.blue)));
  if (!brush.ok()) return;
  POINT corners[9];
  // Copies the layout's nine corners into the POINT array that Polygon needs; both have nine
  // entries.
  for (size_t i = 0; i < l.corners.size(); ++i) corners[i] = {l.corners[i].x, l.corners[i].y};
  Polygon(dc, corners, 9);
}

void PaintBlanker(HWND w) {
  WholeWindowDC dc(w);
  if (!dc.get()) return;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  RECT screen{0, 0, cx, cy};
  // The whole screen is cleared on each painting, so the previous box disappears when the box
  // moves.
  FillRect(dc.get(), &screen, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

  std::string nameLine = BlankerNameLine(ReadSettingText(ini::kBlankName, "", kBlankNameMax));
  SIZE name = TextExtent(dc.get(), nameLine);
  SIZE product = TextExtent(dc.get(), kBlankerProductLine);
  // The box is as wide as the wider line, and a tie takes the product line. With no name set, the
  // name line is empty, so its width of 0 always loses.
  SIZE wider = name.cx > product.cx ? name : product;
  // std::rand, seeded in CreateBlanker, supplies every position and colour, in the order
  // LayoutBlanker documents.
  BlankerLayout l = LayoutBlanker(cx, cy, wider.cx, wider.cy, GetSystemMetrics(SM_CXICON),
                                  GetSystemMetrics(SM_CYICON), [] { return std::rand(); });
  DrawPolygon(dc.get(), l);

  SetBkMode(dc.get(), OPAQUE);
  std::string text = BlankerText(nameLine);
  // DT_CENTER centres each line inside the box width; the text starts at the top of the box.
  RECT box{l.left, l.top, l.left + l.width, l.top + l.height};
  DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &box,
            DT_CENTER | DT_EXTERNALLEADING);
  if (HICON icon = LoadIconA(g_shell.instance, "MavlenIcon"))
    DrawIcon(dc.get(), l.iconX, l.iconY, icon);
  // Empties the update region; while any of it stays invalid, the window keeps getting WM_PAINT.
  ValidateRect(w, nullptr);
}

void ReactivateFormerWindow() {
  HWND w = g_blanker.windowToReactivate;
  // The window may have been closed while the screen was dark, hence the IsWindow check.
  if (w && IsWindow(w)) SetForegroundWindow(w);
}

}  // namespace

LRESULT CALLBACK BLANKERWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      // When the screen is not dark, default processing validates the region without drawing
      // anything.
      if (!g_blanker.blanking) break;
      PaintBlanker(w);
      return 0;
    // Alt+F4 on the dark screen must not destroy the window for the rest of
    // the session.
    case WM_CLOSE: return 0;
    default: break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

bool RegisterBlankerClass(HINSTANCE instance) {
  WNDCLASSA c{};
  c.style = CS_VREDRAW | CS_HREDRAW;
  c.lpfnWndProc = BLANKERWNDPROC;
  c.hInstance = instance;
  c.lpszClassName = kBlankerClass;
  return RegisterClassA(&c) != 0;
}

void CreateBlanker() {
  HWND w = g_blanker.blankerWindow;
  // The session may go on after a query to end it: the window made at
  // start-up is still there then.
  if (!w || !IsWindow(w) || GetWindow(w, GW_OWNER) != g_shell.mainWindow) {
    // Either there is no window, or it was destroyed, or its owner is not the current main window;
    // in each case a new one is made with fresh state.
    g_blanker = BlankerState{};
    w = CreateWindowExA(0, kBlankerClass, kBlankerTitle, WS_POPUP, 0, 0,
                        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                        g_shell.mainWindow, nullptr, g_shell.instance, nullptr);
    if (!w) return;
    g_blanker.blankerWindow = w;
  }
  // A negative stored value is read as a 16-bit word, and a large one is capped at 65535 seconds.
  std::uint32_t seconds =
      BlankingSecondsFromSetting(ReadSettingInt(ini::kBlanking, ini::kDefaultBlanking));
  RestartIdleCountdown(g_blanker.countdown, BlankingMilliseconds(seconds), Now());
  // Only the low 16 bits of the tick count seed the random layout of the box.
  std::srand(GetTickCount() & 0xFFFFu);
  ArmBlanker(g_blanker.countdown.idleTimeout);
}

void ArmBlanker(DWORD timeoutMs) {
  // A timeout of 0 means the blanker is off: no watch, no timer, and "Blank Now" is greyed.
  if (timeoutMs == 0) {
    EnableMenuItem(MainSystemMenu(), IDM_SYS_BLANKNOW, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    return;
  }
  // The timer starts only when the watch was obtained. "Blank Now" is enabled either way, and
  // StartBlanking then takes a watch of its own.
  if (StartWatch()) {
    g_blanker.timerRunning =
        SetTimer(g_shell.mainWindow, kBlankerTimerId, kBlankerTickMs, nullptr) != 0;
    // Without a timer the watch is dropped too, so neither one runs alone.
    if (!g_blanker.timerRunning) {
      ReportError(nullptr, 0, IDS_MSG_NO_TIMER);
      EndWatch();
    }
  }
  EnableMenuItem(MainSystemMenu(), IDM_SYS_BLANKNOW, MF_BYCOMMAND | MF_ENABLED);
}

void DisarmBlanker() {
  // A dark screen is brought back first, so the capture and the hidden cursor are released before
  // the watch goes.
  if (g_blanker.blanking) StopBlanking();
  if (g_shell.mainWindow) KillTimer(g_shell.mainWindow, kBlankerTimerId);
  g_blanker.timerRunning = false;
  EndWatch();
}

void SetBlankingTime(unsigned seconds) {
  // Disarming first means an old timer and watch are not left running under the new timeout.
  DisarmBlanker();
  DWORD timeout = BlankingMilliseconds(seconds);
  // For example, 300 seconds gives a deadline 300000 ms after now.
  RestartIdleCountdown(g_blanker.countdown, timeout, Now());
  ArmBlanker(timeout);
}

void BlankerTick() {
  // While the screen is dark, the ticks only pace the repaints; the screen comes back through the
  // wake message, not through the timer.
  if (g_blanker.blanking) {
    if (CountRepaintTick(g_blanker.repaintTicks))
      InvalidateRect(g_blanker.blankerWindow, nullptr, FALSE);
    return;
  }
  // Any input since the last tick moves the deadline a full timeout past now.
  if (InputSinceLastCheck()) {
    RestartIdleCountdown(g_blanker.countdown, g_blanker.countdown.idleTimeout, Now());
    return;
  }
  g_blanker.windowToReactivate = GetForegroundWindow();
  // While blanking is held, the countdown keeps running, so a deadline that passed during the hold
  // blanks the screen at the first idle tick after it.
  if (StateIs(kBlankingHeld)) return;
  // Example: with a deadline at 1000000 and a tick at 1001500, the difference is 1500, which is at
  // least 0, so blanking starts.
  if (DeadlineReached(g_blanker.countdown, Now())) StartBlanking();
}

void StartBlanking() {
  HWND w = g_blanker.blankerWindow;
  if (!w || !IsWindow(w)) return;
  std::string activeClass = ClassPrefixOf(GetForegroundWindow());
  // ShowCursor returns the new display count. Hiding the cursor first lets WhyNotBlank see a count
  // of -2 or lower when it was hidden already. Each refusal shows it once again to keep the count
  // balanced.
  int cursorCount = ShowCursor(FALSE);
  BlankRefusal refusal =
      WhyNotBlank(cursorCount, SystemModalWindowOpen(), activeClass, g_blanker.countdown, Now());
  // Only input can end a dark screen: without a watch (blanker off, or the
  // timer was refused) "&Blank Now" takes one for as long as it lasts.
  if (refusal != BlankRefusal::None || (!g_blanker.watching && !StartWatch())) {
    ShowCursor(TRUE);
    return;
  }
  // Set before ShowWindow so that the WM_PAINT the window gets finds the flag on and paints.
  g_blanker.blanking = true;
  // The capture sends mouse messages to the blanker window while it covers the screen.
  SetCapture(w);
  ShowWindow(w, SW_SHOW);
  WakeOnInput();
}

void StopBlanking() {
  // A wake message that arrives when the screen is not dark must not show
  // the cursor one time too many.
  if (!g_blanker.blanking) return;
  // Undoes StartBlanking's steps: capture, cursor, flag, window.
  ReleaseCapture();
  ShowCursor(TRUE);
  g_blanker.blanking = false;
  ShowWindow(g_blanker.blankerWindow, SW_HIDE);
  ReactivateFormerWindow();
  // A watch taken only for "Blank Now" is released here; with the timer running, it stays for the
  // idle checks.
  if (!g_blanker.timerRunning) EndWatch();
}

bool IsBlanking() { return g_blanker.blanking; }

void BlankNow() { StartBlanking(); }

HWND BlankerWindow() { return g_blanker.blankerWindow; }

void SetBlankerClock(BlankerClock clock) { g_clock = clock; }
