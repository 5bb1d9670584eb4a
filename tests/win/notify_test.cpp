// The notifications between windows: directory windows on a changed
// directory re-read it, follow it to its new name or close, and at shutdown
// every directory window stores its settings before the tool file is
// written.
#include "shell/dirwin/notify.h"

#include "shell/app/mainwnd.h"
#include "shell/core/settings.h"
#include "shell/tree/treewnd.h"
#include "tests/win/dirwin_rig.h"

namespace {

class NotifyTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    docs_ = temp_ / "DOCS";
    old_ = docs_ + "\\OLD";
    CreateDirectoryA(docs_.c_str(), nullptr);
    CreateDirectoryA(old_.c_str(), nullptr);
    MakeFile("a.txt", 1, docs_);
    MakeFile("b.txt", 1, old_);
  }
  HWND OpenOn(const std::string& dir, bool companion = false) {
    EXPECT_EQ(EnterDir(dir), 1);
    HWND w = OpenDirWindow(Win(dirTool_), nullptr, companion, 0, 0, 300, 200);
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  std::string docs_, old_;
};

TEST_F(NotifyTest, AChangedDirectoryIsReadAgainByEveryWindowOnItOnly) {
  HWND one = OpenOn(docs_), two = OpenOn(docs_), deeper = OpenOn(old_);
  std::string title = DirWindowPath(one);
  MakeFile("new.txt", 1, docs_);
  MakeFile("new.txt", 1, old_);
  NotifyDirChanged(title, &title);
  EXPECT_EQ(Names(one), (std::vector<std::string>{"A.TXT", "NEW.TXT"}));
  EXPECT_EQ(Names(two), (std::vector<std::string>{"A.TXT", "NEW.TXT"}));
  EXPECT_EQ(Names(deeper), std::vector<std::string>{"B.TXT"});
  // Titles are compared as exact texts: another spelling tells no window.
  MakeFile("more.txt", 1, docs_);
  std::string lower = title;
  CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
  NotifyDirChanged(lower, &lower);
  EXPECT_EQ(Names(one).size(), 2u);
}

TEST_F(NotifyTest, ARenamedDirectoryTakesItsWindowsAlong) {
  HWND one = OpenOn(docs_), two = OpenOn(docs_), deeper = OpenOn(old_);
  std::string oldTitle = DirWindowPath(one), deeperTitle = DirWindowPath(deeper);
  std::string papers = temp_ / "PAPERS";
  // Out of the directory first: EnterDir selects the drive before the
  // path, which fails while the drive's current directory is gone.
  ASSERT_EQ(EnterDir(temp_.path()), 1);
  ASSERT_TRUE(MoveFileA(docs_.c_str(), papers.c_str()));
  NotifyDirChanged(oldTitle, &papers);
  EXPECT_EQ(DirWindowPath(one), papers);
  EXPECT_EQ(DirWindowPath(two), papers);
  EXPECT_EQ(Names(two), std::vector<std::string>{"A.TXT"});
  EXPECT_EQ(DirWindowPath(deeper), deeperTitle);  // stale, as nobody told it
}

TEST_F(NotifyTest, ARemovedDirectoryClosesItsWindowsButATreesCompanion) {
  HWND one = OpenOn(old_), two = OpenOn(old_), companion = OpenOn(old_, true), docs = OpenOn(docs_);
  std::string title = DirWindowPath(one);
  NotifyDirChanged(title, nullptr);
  // The closes are posted: they happen when the message loop runs.
  EXPECT_TRUE(IsWindow(one));
  Pump();
  EXPECT_FALSE(IsWindow(one));
  EXPECT_FALSE(IsWindow(two));
  EXPECT_TRUE(IsWindow(companion));
  EXPECT_TRUE(IsWindow(docs));
}

TEST_F(NotifyTest, AtShutdownEveryWindowStoresItsSettingsBeforeTheToolFileIsWritten) {
  ToolHandle second = Make(ToolType::Dir, "Docs", top_, 960, 300, 0, docs_.c_str());
  HWND mine = OpenOn(old_);
  Command(mine, IDM_DIR_BYDATE);
  EnterDir(docs_);
  HWND other = OpenDirWindow(Win(second), nullptr, false, 0, 300, 300, 200);
  Command(other, IDM_DIR_SHORT);
  // The tools forget; the open windows still know.
  SetToolText(LockTool(dirTool_)->arguments, "");
  SetToolText(LockTool(second)->arguments, "");
  ClearState(kModified);
  Shutdown();
  EXPECT_FALSE(IsWindow(mine));
  EXPECT_FALSE(IsWindow(other));
  EXPECT_EQ(LockTool(dirTool_)->arguments, std::string("A\xBD\x88\x80*.*"));
  EXPECT_EQ(LockTool(second)->arguments, std::string("A\x81\x81\x80*.*"));
  std::string file = ReadFileText(GetToolDir() + "\\mavlen.tul");
  EXPECT_NE(file.find("A\xBD\x88\x80*.*"), std::string::npos);
  EXPECT_NE(file.find("A\x81\x81\x80*.*"), std::string::npos);
}

}  // namespace
