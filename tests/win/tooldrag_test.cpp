// Dragging tool windows with real mouse messages, and the drop dispatch.
#include <atomic>
#include <thread>

#include "tests/win/toolrig.h"

namespace {

// Each test starts with a top desk holding a File tool at (100,100) and a Trash tool at (300,300)
// whose drops are recorded in Calls(); kModified is cleared so tests can check whether an action
// sets it.
class ToolDrag : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    a_ = Make(ToolType::File, "alpha", top_, 100, 100);
    b_ = Make(ToolType::Trash, "bin", top_, 300, 300);
    Record(ToolType::Trash);
    ClearState(kModified);
  }
  DeskId top_ = 0;
  ToolHandle a_ = 0, b_ = 0;
};

// The drop point is the dragged tool's top-left corner minus one pixel, and it must fall inside
// the target with right and bottom excluded: the corner at (left,top) gives (left-1,top-1), a
// miss, while the corner at (right,bottom) gives (right-1,bottom-1), a hit.
TEST_F(ToolDrag, TheCornerMustOverlapTheTargetByAPixel) {
  RECT rb = WinRect(b_);
  struct Case {
    const char* what;
    POINT corner;
    bool hits;
  } cases[] = {
      {"inside", {rb.left + 3, rb.top + 3}, true},
      {"corner on the target's corner", {rb.left, rb.top}, false},
      {"one pixel in", {rb.left + 1, rb.top + 1}, true},
      {"just past the bottom-right pixel", {rb.right, rb.bottom}, true},
      {"beyond it", {rb.right + 1, rb.bottom + 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    // A miss leaves the tool where it was dropped, so each case first puts it back at (100,100),
    // in both the tool record and the window.
    Tool* a = LockTool(a_);
    a->x = 100;
    a->y = 100;
    SetWindowPos(Win(a_), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Drag(a_, c.corner);
    if (c.hits) {
      ASSERT_EQ(Calls().size(), 1u);
      EXPECT_EQ(Calls()[0].target, b_);
      EXPECT_EQ(Calls()[0].dropped, a_);
      EXPECT_EQ(Calls()[0].point.x, c.corner.x - 1);
      EXPECT_EQ(Calls()[0].point.y, c.corner.y - 1);
      // The dropped tool goes back to its place.
      EXPECT_EQ(Corner(a_).x, 100);
      EXPECT_EQ(Corner(a_).y, 100);
      EXPECT_EQ(LockTool(a_)->x, 100);
    } else {
      EXPECT_TRUE(Calls().empty());
      EXPECT_EQ(Corner(a_).x, c.corner.x);
      EXPECT_EQ(LockTool(a_)->x, c.corner.x);
      EXPECT_EQ(LockTool(a_)->y, c.corner.y);
    }
    // Whether it hits or misses, the drag ends with dragState back at 0.
    EXPECT_EQ(LockTool(a_)->dragState, 0);
  }
}

// Control turns a drop on a tool into a plain move: no handler runs, the new place is kept and the
// layout is marked modified.
TEST_F(ToolDrag, WithControlTheToolOnlyMoves) {
  RECT rb = WinRect(b_);
  Drag(a_, POINT{rb.left + 3, rb.top + 3}, MK_CONTROL);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Corner(a_).x, rb.left + 3);
  EXPECT_EQ(LockTool(a_)->x, rb.left + 3);
  EXPECT_EQ(LockTool(a_)->y, rb.top + 3);
  EXPECT_TRUE(StateIs(kModified));
}

TEST_F(ToolDrag, AReleaseWhereTheToolStartedChangesNothing) {
  HWND w = Win(a_);
  Mouse(w, WM_LBUTTONDOWN, MK_LBUTTON, POINT{105, 105});
  EXPECT_TRUE(StateIs(kBlankingHeld));
  // The grab offset is kept: pressing at (105,105) and moving to (205,155) puts the corner at 200,
  // while the stored x keeps 100 until release.
  Mouse(w, WM_MOUSEMOVE, MK_LBUTTON, POINT{205, 155});
  EXPECT_EQ(Corner(a_).x, 200);  // the window follows the cursor
  EXPECT_EQ(LockTool(a_)->x, 100);
  Mouse(w, WM_MOUSEMOVE, MK_LBUTTON, POINT{105, 105});
  // Releasing where the drag began sets nothing modified and clears kBlankingHeld, which the press
  // had set.
  Mouse(w, WM_LBUTTONUP, 0, POINT{105, 105});
  EXPECT_FALSE(StateIs(kModified));
  EXPECT_FALSE(StateIs(kBlankingHeld));
  EXPECT_EQ(Corner(a_).x, 100);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ToolDrag, TheRightButtonCancelsTheDrag) {
  HWND w = Win(a_);
  RECT rb = WinRect(b_);
  Mouse(w, WM_LBUTTONDOWN, MK_LBUTTON, POINT{105, 105});
  Mouse(w, WM_MOUSEMOVE, MK_LBUTTON, POINT{rb.left + 8, rb.top + 8});
  // The right button ends the drag at once: the window goes back and capture is released, so the
  // later button-ups do nothing.
  Mouse(w, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, POINT{rb.left + 8, rb.top + 8});
  EXPECT_EQ(Corner(a_).x, 100);
  EXPECT_EQ(LockTool(a_)->dragState, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  Mouse(w, WM_RBUTTONUP, MK_LBUTTON, POINT{rb.left + 8, rb.top + 8});
  Mouse(w, WM_LBUTTONUP, 0, POINT{rb.left + 8, rb.top + 8});
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(LockTool(a_)->x, 100);
  EXPECT_FALSE(StateIs(kModified));
}

// Runs the message loop for a while, as the shell's own loop would.
void PumpFor(DWORD ms) {
  DWORD start = GetTickCount();
  MSG m;
  // Unsigned subtraction of tick counts still gives the elapsed time when GetTickCount wraps.
  while (GetTickCount() - start < ms) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    // A short sleep between passes keeps the loop from spinning.
    Sleep(5);
  }
}

// The platform's own input: the cursor moves and the button goes down and
// up, and the messages come through the message loop and the capture.
void RealMouse(POINT p, DWORD buttonFlags = 0) {
  SetCursorPos(p.x, p.y);
  PumpFor(40);
  if (buttonFlags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = buttonFlags;
    // The input carries no movement, so the button acts at the cursor position set above; pumping
    // afterwards delivers the resulting messages before the next step.
    SendInput(1, &in, sizeof in);
    PumpFor(40);
  }
}

TEST_F(ToolDrag, ADragWithThePlatformsOwnMouseInput) {
  RECT rb = WinRect(b_);
  RealMouse(POINT{105, 105});
  RealMouse(POINT{105, 105}, MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(GetCapture(), Win(a_));
  for (int i = 1; i <= 4; ++i)
    RealMouse(POINT{105 + (rb.left + 3 - 100) * i / 4, 105 + (rb.top + 3 - 100) * i / 4});
  EXPECT_EQ(Corner(a_).x, rb.left + 3);
  RealMouse(POINT{rb.left + 8, rb.top + 8}, MOUSEEVENTF_LEFTUP);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].target, b_);
  EXPECT_EQ(Calls()[0].dropped, a_);
  EXPECT_EQ(Calls()[0].point.x, rb.left + 2);
  EXPECT_EQ(Calls()[0].point.y, rb.top + 2);
  EXPECT_EQ(Corner(a_).x, 100);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A handler that removes the dropped tool (as the Trash does) but leaves
// its window standing where the handler put it: the dispatcher must not
// move it afterwards.
constexpr POINT kLeftByHandler = {321, 123};
// Records the call, clears the window's slot-0 value, takes the tool off its desk and moves the
// window to kLeftByHandler; the test then checks that the tool is gone and the window stayed at
// the handler's place.
int RemovingHandler(Tool& target, POINT point, Tool* dropped) {
  RecordingHandler(target, point, dropped);
  HWND w = WindowOf(*dropped);
  SetWindowLongPtrA(w, 0, 0);
  DeskRemoveTool(dropped->desk, dropped->self, true);
  SetWindowPos(w, nullptr, kLeftByHandler.x, kLeftByHandler.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

TEST_F(ToolDrag, AToolRemovedByTheHandlerIsNotTouchedAgain) {
  DropHandlerTable()[static_cast<int>(ToolType::Trash)] = RemovingHandler;
  HWND w = Win(a_);
  RECT rb = WinRect(b_);
  Drag(a_, POINT{rb.left + 4, rb.top + 4});
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(LockTool(a_), nullptr);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, kLeftByHandler.x);
  EXPECT_EQ(r.top, kLeftByHandler.y);
  EXPECT_EQ(DeskToolList(top_).size(), 2u);
  // The window outlives the removed tool, so the test destroys it itself.
  DestroyWindow(w);
}

// Moving a Desk tool by (+20,+200) moves every tool on its desk by the same amount, including
// hidden ones, which stay hidden; the sub-desk's Desk tool and its tools stay put, as at (500,100)
// and (500,160).
TEST_F(ToolDrag, ADeskToolCarriesItsOwnDesksToolsButNotItsSubDesks) {
  DeskId d = MakeDesk("Work", top_, 400, 100);
  ToolHandle t1 = Make(ToolType::File, "one", d, 400, 160);
  ToolHandle t2 = Make(ToolType::File, "two", d, 450, 160, kHidden);
  DeskId sub = MakeDesk("Sub", d, 500, 100);
  ToolHandle s1 = Make(ToolType::File, "deep", sub, 500, 160);
  ToolHandle deskTool = DeskToolOf(d);
  ASSERT_FALSE(Visible(t2));

  Drag(deskTool, POINT{420, 300});  // by (+20, +200)
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(LockTool(deskTool)->x, 420);
  EXPECT_EQ(Corner(deskTool).y, 300);
  EXPECT_EQ(LockTool(t1)->x, 420);
  EXPECT_EQ(Corner(t1).y, 360);
  EXPECT_EQ(LockTool(t2)->x, 470);
  EXPECT_EQ(Corner(t2).y, 360);
  EXPECT_FALSE(Visible(t2));  // moved, still hidden
  EXPECT_EQ(Corner(DeskToolOf(sub)).x, 500);
  EXPECT_EQ(Corner(s1).y, 160);
  EXPECT_TRUE(StateIs(kModified));

  // With Control only the Desk tool moves.
  Drag(deskTool, POINT{420, 400}, MK_CONTROL);
  EXPECT_EQ(Corner(deskTool).y, 400);
  EXPECT_EQ(Corner(t1).y, 360);
}

// The screen's colour at a point, as a user would see it.
COLORREF ScreenPixel(POINT p) {
  // Reads from the screen's device context, so it sees what is actually drawn rather than what a
  // window believes.
  HDC dc = GetDC(nullptr);
  COLORREF c = GetPixel(dc, p.x, p.y);
  ReleaseDC(nullptr, dc);
  return c;
}

TEST_F(ToolDrag, ADoubleClickFlashesTheToolAndRunsIt) {
  RECT rb = WinRect(b_);
  POINT probe{rb.left + 1, rb.top + 1};  // on the tool's black frame
  UpdateWindow(Win(b_));
  COLORREF before = ScreenPixel(probe);
  std::atomic<bool> done{false};
  std::atomic<int> changes{0};
  // Samples the frame pixel every 5 ms while the double-click is handled, counting each colour
  // change it sees.
  std::thread watcher([&] {
    COLORREF last = before;
    while (!done) {
      COLORREF now = ScreenPixel(probe);
      if (now != last) ++changes;
      last = now;
      Sleep(5);
    }
  });
  DWORD start = GetTickCount();
  Mouse(Win(b_), WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{rb.left + 7, rb.top + 9});
  done = true;
  watcher.join();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].target, b_);
  EXPECT_EQ(Calls()[0].dropped, 0u);
  EXPECT_EQ(Calls()[0].point.x, 7);  // the client point of the double-click
  EXPECT_EQ(Calls()[0].point.y, 9);
  // The run is expected at least 95 ms after the click, after two 50 ms inversions; a dropped
  // value of 0 marks a run rather than a drop.
  EXPECT_GE(Calls()[0].tick - start, 95u);  // two inversions of 50 ms first
  EXPECT_EQ(changes.load(), 2);             // inverted, then back
  EXPECT_EQ(ScreenPixel(probe), before);
}

TEST_F(ToolDrag, FindToolAtKnowsOnlyToolWindowsThemselves) {
  RECT rb = WinRect(b_);
  // FindToolAt gives the tool whose window covers the point, 0 outside every tool, and 0 over a
  // window that is not a tool.
  EXPECT_EQ(FindToolAt(POINT{rb.left + 2, rb.top + 2}), b_);
  EXPECT_EQ(FindToolAt(POINT{rb.left - 2, rb.top - 2}), 0u);
  HWND other = CreateWindowExA(0, "STATIC", "x", WS_POPUP | WS_VISIBLE, 700, 500, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  EXPECT_EQ(FindToolAt(POINT{710, 510}), 0u);
  DestroyWindow(other);
}

}  // namespace
