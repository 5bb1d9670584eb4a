// A fixture for tests of real tool windows: the main window with its fonts,
// tools made through CreateTool, drags made of real mouse messages at real
// cursor positions, and handlers that record their calls.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/core/desk.h"
#include "shell/core/maketool.h"
#include "shell/core/toolload.h"
#include "shell/core/toolwnd.h"
#include "shell/tools/drops.h"
#include "tests/win/winrig.h"

struct HandlerCall {
  ToolHandle target = 0;
  ToolHandle dropped = 0;
  POINT point{};
  DWORD tick = 0;
};

// What the recording handler saw, and what it answers.
inline std::vector<HandlerCall>& Calls() {
  static std::vector<HandlerCall> calls;
  return calls;
}
inline int& RecorderResult() {
  static int result = 1;
  return result;
}
inline int RecordingHandler(Tool& target, POINT point, Tool* dropped) {
  Calls().push_back({target.self, dropped ? dropped->self : 0, point, GetTickCount()});
  return RecorderResult();
}

class ToolTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Tools().Clear();
    ResetDesks();
    ForgetUnmadeToolLines();
    InstallToolHooks();
    std::copy(DropHandlerTable(), DropHandlerTable() + kToolTypeCount, saved_);
    Calls().clear();
    RecorderResult() = 1;
    ASSERT_NE(MakeShell(), nullptr);
    DrainMessages();
  }
  void TearDown() override {
    std::copy(saved_, saved_ + kToolTypeCount, DropHandlerTable());
    ReleaseCapture();
    for (ToolHandle h : Tools().All())
      if (HWND w = WindowOf(*LockTool(h))) DestroyWindow(w);
    Tools().Clear();
    ResetDesks();
    ShellTest::TearDown();
  }

  void Record(ToolType type) { DropHandlerTable()[static_cast<int>(type)] = RecordingHandler; }

  // A tool at (x, y) in a desk; x = -1 places it automatically.
  ToolHandle Make(ToolType type, const char* name, DeskId desk, int x, int y,
                  std::uint16_t display = 0, const char* directory = nullptr) {
    if (display == 0 && type != ToolType::File)
      display = WithPictureIndex(0, static_cast<int>(type));
    ToolHandle h = CreateTool(g_shell.instance, nullptr, name, directory, nullptr,
                              static_cast<std::uint16_t>(type), display, desk, x, y, -1, -1, -1, -1,
                              1, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, 0u) << name;
    return h;
  }
  // A Desk tool standing for a new desk under `parent` (the first one made
  // is the top desk); gives the new desk's id.
  DeskId MakeDesk(const char* name, DeskId parent, int x, int y,
                  std::uint16_t display = WithPictureIndex(0, 0)) {
    ToolHandle h = CreateTool(g_shell.instance, nullptr, name, nullptr, nullptr,
                              static_cast<std::uint16_t>(ToolType::Desk), display, 0, x, y, -1, -1,
                              -1, -1, parent, nullptr, nullptr, nullptr, nullptr, nullptr);
    Tool* t = LockTool(h);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->desk : 0;
  }
  static ToolHandle DeskToolOf(DeskId d) {
    for (ToolHandle h : DeskToolList(d))
      if (IsType(*LockTool(h), ToolType::Desk) && LockTool(h)->desk == d) return h;
    return 0;
  }
  static HWND Win(ToolHandle h) { return WindowOf(*LockTool(h)); }
  static RECT WinRect(ToolHandle h) {
    RECT r{};
    GetWindowRect(Win(h), &r);
    return r;
  }
  static POINT Corner(ToolHandle h) {
    RECT r = WinRect(h);
    return POINT{r.left, r.top};
  }

  // Mouse messages as the platform sends them: the cursor really moves to
  // the screen point, and the message carries it in the window's client
  // coordinates of that moment.
  static LPARAM ClientParam(HWND w, POINT screen) {
    ScreenToClient(w, &screen);
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(screen.x)),
                      static_cast<WORD>(static_cast<short>(screen.y)));
  }
  static void Mouse(HWND w, UINT msg, WPARAM keys, POINT screen) {
    SetCursorPos(screen.x, screen.y);
    SendMessageA(w, msg, keys, ClientParam(w, screen));
  }
  // Grabs the tool `grab` pixels inside its corner and lets go when its
  // corner is at `to`, moving there in a few steps.
  static void Drag(ToolHandle h, POINT to, WPARAM upKeys = 0, POINT grab = POINT{5, 5}) {
    HWND w = Win(h);
    POINT from = Corner(h);
    Mouse(w, WM_LBUTTONDOWN, MK_LBUTTON, POINT{from.x + grab.x, from.y + grab.y});
    for (int i = 1; i <= 3; ++i) {
      POINT c{from.x + (to.x - from.x) * i / 3 + grab.x, from.y + (to.y - from.y) * i / 3 + grab.y};
      Mouse(w, WM_MOUSEMOVE, MK_LBUTTON | (upKeys & MK_CONTROL), c);
    }
    Mouse(w, WM_LBUTTONUP, upKeys, POINT{to.x + grab.x, to.y + grab.y});
  }
  static bool Visible(ToolHandle h) { return IsWindowVisible(Win(h)) != FALSE; }

  DropHandler saved_[kToolTypeCount] = {};
};
