// The screen blanker as a user meets it: the screen goes dark after the idle
// time unless something holds it off, and real keyboard or mouse input
// (SendInput, seen by QXLIB's system-wide watch) brings it back.
#include "shell/blanker/blanker.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "qxlib/qxlib.h"
#include "shell/app/mainwnd.h"
#include "shell/resources/resource.h"
#include "tests/win/winrig.h"

namespace {

// Dispatches this thread's messages until `done` holds or `ms` pass.
bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
      if (m.message != WM_QUIT) DispatchMessageA(&m);
    if (done && done()) return true;
    DWORD spent = GetTickCount() - start;
    if (spent >= ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - spent, 50), QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) { PumpUntil(nullptr, ms); }

// The countdown's clock in the tests that step it: it moves only when a
// test says so, so that "just before" and "just after" the deadline are
// exact, however slow the machine.
std::atomic<DWORD> g_now{100000};
DWORD TestClock() { return g_now; }

void PressKey(WORD vk = 'A') {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

void MoveMouse() {
  static int step = 0;
  POINT p{200 + 37 * (++step % 10), 300 + 11 * (step % 7)};
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

bool CursorShowing() {
  CURSORINFO ci{};
  ci.cbSize = sizeof ci;
  GetCursorInfo(&ci);
  return (ci.flags & CURSOR_SHOWING) != 0;
}

UINT BlankNowState(HWND main) {
  return GetMenuState(GetSystemMenu(main, FALSE), IDM_SYS_BLANKNOW, MF_BYCOMMAND) &
         (MF_GRAYED | MF_DISABLED);
}

// A plain top-level window of a given class, like another program's.
HWND MakeWindow(const char* cls, const char* title) {
  WNDCLASSA c{};
  if (!GetClassInfoA(GetModuleHandleA(nullptr), cls, &c)) {
    c.lpfnWndProc = DefWindowProcA;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = cls;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassA(&c);
  }
  HWND w = CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetForegroundWindow(w);
  PumpFor(100);
  return w;
}

// Columns of the screen that hold at least one pixel that is not black,
// and the share of black pixels.
struct ScreenLook {
  std::vector<bool> litColumns;
  double blackShare = 0;
};

ScreenLook LookAtScreen() {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  ScreenLook look;
  look.litColumns.assign(static_cast<size_t>(cx), false);
  std::vector<DWORD> px = GrabPixels(nullptr, 0, 0, cx, cy);
  if (px.empty()) return look;
  long black = 0;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      if ((px[static_cast<size_t>(y * cx + x)] & 0xFFFFFF) == 0)
        ++black;
      else
        look.litColumns[static_cast<size_t>(x)] = true;
    }
  look.blackShare = static_cast<double>(black) / (static_cast<double>(cx) * cy);
  return look;
}

class BlankerTest : public ShellTest {
 protected:
  // The shell as it stands after start-up, with `Blanking` = seconds.
  // With `stepped`, the countdown reads the test's clock, which stands
  // still until Elapse moves it; without, the system's, as the timer does.
  HWND Start(const char* seconds, bool stepped = true) {
    if (seconds) SetIni("Blanking", seconds);
    HWND main = MakeShell();
    if (!main) return nullptr;
    ShowWindow(main, SW_SHOWMINNOACTIVE);
    SetBlankerClock(stepped ? TestClock : nullptr);
    start_ = stepped ? g_now.load() : GetTickCount();
    CreateBlanker();
    return main;
  }

  void TearDown() override {
    SetBlankerClock(nullptr);
    ShellTest::TearDown();
  }

  // The test's clock `ms` after the start; the messages waiting (input,
  // the timer) are handled.
  void Elapse(DWORD ms) {
    g_now = start_ + ms;
    PumpFor(100);
  }

  // The dark screen as the user sees it: the blanker window shown over the
  // whole screen, the cursor hidden.
  void ExpectDark() {
    HWND b = BlankerWindow();
    ASSERT_TRUE(b);
    EXPECT_TRUE(IsBlanking());
    EXPECT_TRUE(IsWindowVisible(b));
    RECT r{};
    GetWindowRect(b, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(CursorShowing());
  }

  void ExpectLit() {
    EXPECT_FALSE(IsBlanking());
    if (BlankerWindow()) EXPECT_FALSE(IsWindowVisible(BlankerWindow()));
    EXPECT_TRUE(CursorShowing());
  }

  // Input ends the dark screen through QXLIB's wake message.
  void WakeWith(const std::function<void()>& input) {
    input();
    EXPECT_TRUE(PumpUntil([] { return !IsBlanking(); }, 5000)) << "input did not wake";
    ExpectLit();
  }

  DWORD start_ = 0;
};

TEST_F(BlankerTest, BlanksAtTheFirstTickAtOrAfterTheIdleTimeAndWakesOnAKey) {
  ASSERT_TRUE(Start("1"));
  Elapse(999);
  BlankerTick();
  ExpectLit();
  Elapse(1000);
  BlankerTick();
  ExpectDark();
  WakeWith([] { PressKey(); });
  // The next tick sees the key and starts the countdown afresh.
  BlankerTick();
  ExpectLit();
}

TEST_F(BlankerTest, TimerBlanksTheScreenAndTheMouseBringsItBack) {
  ASSERT_TRUE(Start("1", false));
  EXPECT_TRUE(PumpUntil([] { return IsBlanking(); }, 6000)) << "the timer never blanked";
  ExpectDark();
  ScreenLook look;
  PumpUntil([&] { return (look = LookAtScreen()).blackShare < 1.0; }, 3000);
  EXPECT_GT(look.blackShare, 0.9);  // a dark screen with a small box
  EXPECT_LT(look.blackShare, 1.0);
  WakeWith([] { MoveMouse(); });
}

TEST_F(BlankerTest, InputBeforeTheDeadlineRestartsTheCountdown) {
  ASSERT_TRUE(Start("2"));
  Elapse(1200);
  MoveMouse();
  Elapse(1500);
  BlankerTick();  // sees the move: due again at 3.5 s
  Elapse(3499);
  BlankerTick();
  ExpectLit();
  Elapse(3500);
  BlankerTick();
  ExpectDark();
  WakeWith([] { PressKey(); });
}

TEST_F(BlankerTest, HeldButtonKeepsTheScreenLitPastTheDeadline) {
  ASSERT_TRUE(Start("1"));
  Elapse(1100);
  SetState(kBlankingHeld);
  BlankerTick();
  BlankerTick();
  ExpectLit();
  ClearState(kBlankingHeld);
  BlankerTick();
  ExpectDark();
  WakeWith([] { PressKey(); });
}

TEST_F(BlankerTest, OpenAboutBoxKeepsTheScreenLit) {
  HWND main = Start("1", false);
  ASSERT_TRUE(main);
  // The user reads the About box for 5 seconds while the timer ticks.
  std::thread reader([] {
    HWND box = WaitForBox(GetCurrentProcessId(), 5000);
    if (!box) return;
    Sleep(5000);
    PressButton(box, "OK");
  });
  SendMessageA(main, WM_SYSCOMMAND, IDM_SYS_ABOUT, 0);
  reader.join();
  EXPECT_GE(GetTickCount() - start_, 4500u);
  ExpectLit();
  BlankerTick();  // the box is closed: the deadline long passed
  ExpectDark();
  WakeWith([] { PressKey(); });
}

TEST_F(BlankerTest, SystemModalBoxKeepsTheScreenLitAnOrdinaryBoxDoesNot) {
  ASSERT_TRUE(Start("1"));
  Elapse(1100);
  for (UINT style : {MB_SYSTEMMODAL, MB_APPLMODAL}) {
    std::thread asker([style] { MessageBoxA(nullptr, "Busy", "Mavlen - Error", MB_OK | style); });
    HWND box = WaitForBox(GetCurrentProcessId(), 5000);
    ASSERT_TRUE(box);
    BlankerTick();
    BlankNow();
    if (style == MB_SYSTEMMODAL) {
      ExpectLit();
    } else {
      ExpectDark();
      WakeWith([] { PressKey(); });
    }
    PressButton(box, "OK");
    asker.join();
  }
}

TEST_F(BlankerTest, TerminalWindowGetsFourIdleTimesAndIsActiveAgainAfterwards) {
  ASSERT_TRUE(Start("1"));
  HWND tty = MakeWindow("TTY", "COMMAND");
  ASSERT_EQ(GetForegroundWindow(), tty);
  Elapse(1100);
  BlankerTick();
  BlankNow();
  ExpectLit();
  Elapse(3999);
  BlankerTick();
  ExpectLit();
  Elapse(4000);
  BlankerTick();
  ExpectDark();
  EXPECT_NE(GetForegroundWindow(), tty);
  WakeWith([] { PressKey(); });
  EXPECT_EQ(GetForegroundWindow(), tty);
  DestroyWindow(tty);
}

TEST_F(BlankerTest, WakingLeavesActivationAloneWhenTheFormerWindowIsGone) {
  ASSERT_TRUE(Start("60"));
  HWND former = MakeWindow("BlankerTestWindow", "Former");
  BlankerTick();
  BlankNow();
  ExpectDark();
  DestroyWindow(former);
  HWND other = MakeWindow("BlankerTestWindow", "Other");
  WakeWith([] { PressKey(); });
  EXPECT_EQ(GetForegroundWindow(), other);
  DestroyWindow(other);
}

TEST_F(BlankerTest, AltF4OnTheDarkScreenLeavesTheBlankerInPlace) {
  ASSERT_TRUE(Start("60"));
  BlankNow();
  ExpectDark();
  SendMessageA(BlankerWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpFor(100);
  ASSERT_TRUE(IsWindow(BlankerWindow()));
  WakeWith([] { PressKey(); });
  BlankNow();
  ExpectDark();
  WakeWith([] { PressKey(); });
}

TEST_F(BlankerTest, BlankingZeroGreysBlankNowAndSetBlankingTimeFollows) {
  HWND main = Start("0");
  ASSERT_TRUE(main);
  EXPECT_EQ(BlankNowState(main), UINT(MF_GRAYED | MF_DISABLED));
  PumpFor(2500);
  ExpectLit();  // no timer ticks
  SetBlankingTime(5);
  EXPECT_EQ(BlankNowState(main), 0u);
  SetBlankingTime(0);
  EXPECT_EQ(BlankNowState(main), UINT(MF_GRAYED | MF_DISABLED));
}

TEST_F(BlankerTest, NoTimerReports1021AndBlankNowStillEndsOnInput) {
  HWND main = Start("0");
  ASSERT_TRUE(main);
  // A window of another process cannot carry our timer.
  g_shell.mainWindow = GetDesktopWindow();
  {
    BoxAnswerer answer({"OK"});
    SetBlankingTime(5);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
    EXPECT_EQ(seen[0].text, "Too many clocks or timers.\nScreen blanker disabled.");
  }
  g_shell.mainWindow = main;
  PumpFor(2500);
  ExpectLit();
  BlankNow();
  ExpectDark();
  WakeWith([] { MoveMouse(); });
}

TEST_F(BlankerTest, ANameWiderThanTheScreenStaysOnItAtEveryRepaint) {
  SetIni("BlankName", std::string(383, 'W'));
  ASSERT_TRUE(Start("60"));
  BlankNow();
  for (int repaint = 0; repaint < 3; ++repaint) {
    for (int tick = 0; tick < 8; ++tick) BlankerTick();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    int lit = 0;
    // The name line is cut to the screen's width, so the box spans it all.
    PumpUntil(
        [&] {
          ScreenLook look = LookAtScreen();
          lit = 0;
          for (bool c : look.litColumns) lit += c;
          return lit == width;
        },
        3000);
    ExpectDark();
    EXPECT_EQ(lit, width) << "repaint " << repaint;
  }
  WakeWith([] { PressKey(); });
}

TEST(QxlibWatch, ReportsInputOnceAndWakesOnce) {
  HWND w = CreateWindowExA(0, "STATIC", "watcher", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(WatchInput(nullptr), 0);
  ASSERT_NE(WatchInput(w), 0);
  EXPECT_EQ(InputSinceLastCheck(), 0);
  MoveMouse();
  PumpFor(200);
  EXPECT_NE(InputSinceLastCheck(), 0);
  EXPECT_EQ(InputSinceLastCheck(), 0);

  WakeOnInput();
  PressKey();
  PressKey();
  Sleep(300);  // the watch runs on its own thread; the wake waits in our queue
  MSG m;
  int wakes = 0;
  while (PeekMessageA(&m, w, kQxWakeMessage, kQxWakeMessage, PM_REMOVE)) ++wakes;
  EXPECT_EQ(wakes, 1);
  EXPECT_NE(InputSinceLastCheck(), 0);  // the waking key counts too

  UnwatchInput();
  UnwatchInput();  // no watch: harmless
  MoveMouse();
  PumpFor(200);
  EXPECT_EQ(InputSinceLastCheck(), 0);
  DestroyWindow(w);
}

}  // namespace
