// Numbers past what 16 bits hold, as the user meets them: the thumb of a
// tree of 40,000 lines dragged near its bottom, the directory count of
// Disk Information, and the number of files in the drag question. The
// trees and lists are made in memory: 40,000 directories on a disk would
// take minutes to make and scan.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "shell/core/launch.h"
#include "shell/dirwin/dirsel.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "shell/tree/treecmd.h"
#include "shell/tree/treescan.h"
#include "shell/tree/treewnd.h"
#include "tests/win/privatedrive.h"
#include "tests/win/toolrig.h"

namespace {

constexpr int kBig = 40000;

void PumpFor(int ms) {
  DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  MSG m;
  while (GetTickCount() < end) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(5);
  }
}

// The platform's own mouse input: to a screen point, then a button change.
void MouseTo(POINT p, DWORD buttonFlags = 0) {
  SetCursorPos(p.x, p.y);
  if (!buttonFlags) return;
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = buttonFlags;
  SendInput(1, &in, sizeof in);
}

class BigCountTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    root_ = temp_ / "DRIVE";
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    drive_ = std::make_unique<PrivateDrive>(root_);
    ASSERT_NE(drive_->letter(), 0) << "no drive letter could be mapped";
    DeskId top = MakeDesk("Top", 1, 10, 10);
    tool_ = Make(ToolType::Tree, "Tree", top, 900, 10, 0, drive_->root().c_str());
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) SendMessageA(w, WM_CLOSE, 0, 0);
    DrainMessages();
    SetCurrentDirectoryA("C:\\");
    drive_.reset();
    ToolTest::TearDown();
  }

  // A tree window whose drive has kBig directories under its root.
  HWND OpenBigTree() {
    EXPECT_EQ(EnterDir(drive_->root()), 1);
    HWND w = OpenTreeWindow(Win(tool_), 0, 0, 300, 400);
    if (!w) return nullptr;
    windows_.push_back(w);
    TreeWindow& t = *TreeWindowOf(w);
    // Listed in name order, as the platform lists them.
    const std::string rootPattern = drive_->root() + "*.*";
    DirLister lister = [&](const std::string& pattern,
                           const std::function<bool(const FoundEntry&)>& found) {
      if (pattern != rootPattern) return;
      char name[13];
      for (int i = 0; i < kBig; ++i) {
        wsprintfA(name, "D%07d", i);
        if (!found(FoundEntry{name, kFoundDirectory})) return;
      }
    };
    FreeTree(t.tree);
    if (ScanDirectory(t.tree, 0, true, drive_->letter(), lister) != 1) return nullptr;
    std::strcpy(t.tree.nodes[0].name + 1, ":\\");
    if (!BuildLineList(t.tree)) return nullptr;
    SetTreeScrollRange(t, t.clientWidth, t.clientHeight);
    return w;
  }

  std::string root_;
  std::unique_ptr<PrivateDrive> drive_;
  ToolHandle tool_ = 0;
  std::vector<HWND> windows_;
};

TEST_F(BigCountTest, DraggingTheThumbOfAHugeTreeNearItsBottomShowsThoseLines) {
  HWND w = OpenBigTree();
  ASSERT_NE(w, nullptr);
  TreeWindow& t = *TreeWindowOf(w);
  ASSERT_GT(t.tree.scrollMax, 32767);
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(w, OBJID_VSCROLL, &bar));
  const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
  const POINT grab{x, bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};
  // Nine tenths down the bar: well past line 32,767.
  const POINT drop{x,
                   bar.rcScrollBar.top + (bar.rcScrollBar.bottom - bar.rcScrollBar.top) * 9 / 10};

  // The bar tracks the drag in a loop of its own on this thread; the hand
  // on the mouse is another thread.
  std::thread hand([&] {
    Sleep(100);
    MouseTo(grab);
    Sleep(100);
    MouseTo(grab, MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= 5; ++i) {
      Sleep(80);
      MouseTo(POINT{x, grab.y + (drop.y - grab.y) * i / 5});
      INPUT move{};
      move.type = INPUT_MOUSE;
      move.mi.dwFlags = MOUSEEVENTF_MOVE;
      SendInput(1, &move, sizeof move);
    }
    Sleep(150);
    MouseTo(drop, MOUSEEVENTF_LEFTUP);
  });
  PumpFor(1500);
  hand.join();
  PumpFor(100);

  EXPECT_GT(t.tree.scrollPos, 32767) << "the view stays where the thumb was let go";
  EXPECT_LT(t.tree.scrollPos, t.tree.scrollMax);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), t.tree.scrollPos);
}

TEST_F(BigCountTest, DiskInformationCountsEveryDirectory) {
  HWND w = OpenBigTree();
  ASSERT_NE(w, nullptr);
  BoxAnswerer answers({"OK"});
  SendMessageA(w, WM_COMMAND, IDM_TREE_DISKINFO, 0);
  std::vector<BoxSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find("\nTotal directories:\t\t40000"), std::string::npos) << seen[0].text;
}

TEST_F(BigCountTest, TheDragQuestionCountsEverySelectedFile) {
  std::string a = temp_ / "A", b = temp_ / "B";
  ASSERT_TRUE(CreateDirectoryA(a.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(b.c_str(), nullptr));
  std::vector<HWND> opened;
  for (const std::string& dir : {a, b}) {
    ASSERT_EQ(EnterDir(dir), 1);
    HWND w = OpenDirWindow(Win(tool_), nullptr, false, -1, 0, 0, 0);
    ASSERT_NE(w, nullptr);
    windows_.push_back(w);
    opened.push_back(w);
  }
  DirWindow& source = *DirWindowOf(opened[0]);
  source.entries.resize(kBig);
  for (DirEntry& e : source.entries) e.selected = 1;
  source.count = kBig;

  BoxAnswerer answers({"Cancel"});
  EXPECT_EQ(TransferSelection(source, *DirWindowOf(opened[1]), TransferMode::Copy), 0);
  std::vector<BoxSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text.substr(0, 17), "Copy 40000 files ") << seen[0].text;
}

}  // namespace
