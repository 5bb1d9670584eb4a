// A dialog or box shown for a directory or tree window lets messages run:
// meanwhile another window may close that window, or the user may end the
// shell from the main window's system menu. When the box returns, the
// window's record is gone; the fence makes any touch of it fault, so each
// case ends the test program unless the code looked the record up again.
#include <string>
#include <vector>

#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "shell/tree/treewnd.h"
#include "tests/win/freedrecords.h"
#include "tests/win/privatedrive.h"
#include "tests/win/toolrig.h"

namespace {

enum class Place { PartialDialog, MakeDirDialog, EnterAfterLaunchError };
enum class Ending { OwnerClosed, ShellEnded };

struct Case {
  const char* name;
  Place place;
  Ending ending;
};

class ModalOwnerTest : public ToolTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    root_ = temp_ / "DRIVE";
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    // No program is bound to this extension: running it fails with a box.
    WriteFileText(root_ + "\\NOTE.ZZQ", "text");
    drive_ = std::make_unique<PrivateDrive>(root_);
    ASSERT_NE(drive_->letter(), 0) << "no drive letter could be mapped";
    DeskId top = MakeDesk("Top", 1, 10, 10);
    dirTool_ = Make(ToolType::Dir, "Lister", top, 900, 10, 0, drive_->root().c_str());
    treeTool_ = Make(ToolType::Tree, "Brancher", top, 900, 80, 0, drive_->root().c_str());
    SetToolText(LockTool(treeTool_)->arguments, "A\x81\x81\x80*.*");
  }
  void TearDown() override {
    for (HWND w : {dir_, tree_})
      if (w && IsWindow(w)) SendMessageA(w, WM_CLOSE, 0, 0);
    DrainMessages();
    SetCurrentDirectoryA("C:\\");
    drive_.reset();
    ToolTest::TearDown();
  }

  // The window whose box the case shows, opened as its tool opens it.
  HWND OpenOwner(Place place) {
    EXPECT_EQ(EnterDir(drive_->root()), 1);
    if (place == Place::MakeDirDialog)
      return tree_ = OpenTreeWindow(Win(treeTool_), 0, 0, 300, 300);
    return dir_ = OpenDirWindow(Win(dirTool_), nullptr, false, 320, 0, 400, 300);
  }

  // What the user does that brings up the box; returns once it has gone.
  static void ShowTheBox(Place place, HWND owner) {
    switch (place) {
      case Place::PartialDialog: SendMessageA(owner, WM_COMMAND, IDM_DIR_PARTIAL, 0); break;
      case Place::MakeDirDialog: SendMessageA(owner, WM_COMMAND, IDM_TREE_CREATE, 0); break;
      case Place::EnterAfterLaunchError:
        SendMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);  // selects NOTE.ZZQ, the only file
        SendMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
        break;
    }
  }

  std::string root_;
  std::unique_ptr<PrivateDrive> drive_;
  ToolHandle dirTool_ = 0, treeTool_ = 0;
  HWND dir_ = nullptr, tree_ = nullptr;
};

TEST_P(ModalOwnerTest, TheWindowGoesWhileItsBoxIsUpAndNothingTouchesItsRecordAfter) {
  const Case c = GetParam();
  FreedRecordFence fence({sizeof(DirWindow), sizeof(TreeWindow)});
  const int fencedBefore = FreedRecordFence::Fenced();
  HWND owner = OpenOwner(c.place);
  ASSERT_NE(owner, nullptr);
  ASSERT_GT(FreedRecordFence::Fenced(), fencedBefore) << "the window's record is fenced";
  HWND main = g_shell.mainWindow;
  HWND gone = c.ending == Ending::ShellEnded ? main : owner;

  BoxWork endWhileUp = [&](HWND) {
    if (c.ending == Ending::ShellEnded)
      PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    else
      PostMessageA(owner, WM_CLOSE, 0, 0);
    for (int i = 0; i < 200 && IsWindow(gone); ++i) Sleep(20);
  };
  SetState(kModified);  // the user has moved a tool: the end must save the tools
  BoxAnswerer answers({"OK"}, {endWhileUp});
  ShowTheBox(c.place, owner);
  std::vector<BoxSeen> seen = answers.Seen();
  DrainMessages();

  ASSERT_EQ(seen.size(), 1u) << "the box came up";
  if (c.place == Place::EnterAfterLaunchError)
    EXPECT_NE(seen[0].text.find("File is not runnable."), std::string::npos) << seen[0].text;
  EXPECT_FALSE(IsWindow(owner));
  if (c.ending == Ending::OwnerClosed) {
    EXPECT_TRUE(IsWindow(main)) << "the shell goes on";
  } else {
    EXPECT_FALSE(IsWindow(main));
    std::string tools = ReadFileText(GetToolDir() + "\\mavlen.tul");
    EXPECT_NE(tools.find("Lister , "), std::string::npos) << "the tools were saved: " << tools;
    EXPECT_NE(tools.find("Brancher , "), std::string::npos) << tools;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ModalOwnerTest,
    ::testing::Values(Case{"PartialOwnerClosed", Place::PartialDialog, Ending::OwnerClosed},
                      Case{"PartialShellEnded", Place::PartialDialog, Ending::ShellEnded},
                      Case{"MakeDirOwnerClosed", Place::MakeDirDialog, Ending::OwnerClosed},
                      Case{"MakeDirShellEnded", Place::MakeDirDialog, Ending::ShellEnded},
                      Case{"EnterOwnerClosed", Place::EnterAfterLaunchError, Ending::OwnerClosed},
                      Case{"EnterShellEnded", Place::EnterAfterLaunchError, Ending::ShellEnded}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
