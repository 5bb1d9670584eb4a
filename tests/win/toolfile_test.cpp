// The tool file as the shell reads and writes it: what "mavlen.tul" holds
// after a save, what a load makes of it, the version check's questions, the
// older sources of tools, and every way a save can fail without losing the
// old file.
#include <string>
#include <vector>

#include "shell/core/mainwnd.h"
#include "shell/core/settings.h"
#include "shell/core/toolfile.h"
#include "tests/win/toolrig.h"

namespace {

// A file as the shell writes it: the top desk's tools with its Desk tool
// last, then the sub-desk "Work" with its tools and its own sub-desk.
const char* const kFile =
    "Trash , ? , ? , ? , 940 , 10 , 1 , 1 , 12 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Help , ? , ? , ? , 940 , 80 , 1 , 2 , 20 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Notes , ? , ? , ? , 940 , 150 , 1 , 3 , 28 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Dir , ? , . , ? , 870 , 10 , 1 , 4 , 36 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Copy , ? , . , ? , 870 , 80 , 1 , 5 , 44 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Hide , ? , ? , ? , 870 , 150 , 1 , 6 , 52 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Opt , ? , ? , ? , 800 , 10 , 1 , 7 , 60 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Size , ? , ? , ? , 800 , 80 , 1 , 9 , 76 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Tree , ? , C:\\ , A\x81\x81\x81*.* , 800 , 150 , 1 , 10 , 84 , -1 , -1 , -1 , -1 , 1 , ? , ? , "
    "? , ? , ? , \r\n"
    "editor , C:\\UTIL\\EDIT.EXE , C:\\WORK , -x %1 , 20 , 300 , 1 , 152 , 20 , 10 , 209 , 20 , "
    "119 , 1 , ? , C:\\MAVLEN\\NOTES\\EDIT.TXT , NOTEPAD.EXE , C:\\UTIL\\EDIT.HLP , winhelp.exe , "
    "\r\n"
    "ask , C:\\UTIL\\GREP.EXE , ? , ?? , 20 , 360 , 1 , 136 , 28 , -1 , -1 , -1 , -1 , 1 , ? , ? , "
    "? , ? , ? , \r\n"
    "Desk , ? , ? , ? , 940 , 700 , 1 , 0 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "letter  mine , C:\\DOCS\\LETTER.WRI , C:\\DOCS , ? , 100 , 100 , 2 , 8 , 4 , -1 , -1 , -1 , "
    "-1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "calc , C:\\WINDOWS\\CALC.EXE , ? , ? , 160 , 100 , 2 , 8 , 532 , -1 , -1 , -1 , -1 , 1 , ? , "
    "? , ? , ? , ? , \r\n"
    "Work , ? , ? , ? , 40 , 700 , 2 , 512 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n"
    "Old , ? , ? , ? , 100 , 700 , 3 , 0 , 516 , -1 , -1 , -1 , -1 , 2 , ? , ? , ? , ? , ? , \r\n";
constexpr int kFileTools = 16;

const char* const kLegacyLine =
    "Editor , C:\\EDIT.EXE , ? , ? , 10 , 20 , 0 , 8 , 4 , -1 , -1 , -1 , -1 , 0 , ? , ? , ? , ? , "
    "? , \r\n";

class ToolFileTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    toolDir_ = GetToolDir();
    file_ = toolDir_ + "\\mavlen.tul";
    backup_ = toolDir_ + "\\mavlen_.tul";
  }
  void SetVersion(const char* release, const char* version) {
    SetIni("Release", release);
    SetIni("Version", version);
  }
  std::vector<std::string> Names(DeskId d) {
    std::vector<std::string> out;
    for (ToolHandle h : DeskToolList(d)) out.push_back(LockTool(h)->name);
    return out;
  }
  Tool* Named(const std::string& name) {
    for (ToolHandle h : Tools().All())
      if (LockTool(h)->name == name) return LockTool(h);
    return nullptr;
  }

  std::string toolDir_, file_, backup_;
};

TEST_F(ToolFileTest, AFileReadsBackIntoTheSameDesksAndIsWrittenTheSame) {
  SetVersion("1", "40");
  WriteFileText(file_, kFile);
  EXPECT_EQ(LoadTools(g_shell.instance), 1);
  EXPECT_EQ(ToolCount(), kFileTools);
  EXPECT_FALSE(StateIs(kModified));
  EXPECT_EQ(Names(2), (std::vector<std::string>{"letter  mine", "calc", "Work"}));
  EXPECT_EQ(DeskRelative(3, DeskRelation::Parent), 2);
  Tool* editor = Named("editor");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->arguments, "-x %1");
  EXPECT_EQ(editor->runRect.left, 10);
  EXPECT_EQ(editor->runRect.top, 20);
  EXPECT_EQ(editor->runRect.right, 209);
  EXPECT_EQ(editor->runRect.bottom, 119);
  EXPECT_EQ(Named("ask")->arguments, "??");
  EXPECT_FALSE(IsWindowVisible(Win(Named("calc")->self)));  // stored hidden
  RECT r{};
  GetWindowRect(Win(editor->self), &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 300);

  // The user moves a tool; the file then holds the new place, the backup
  // the old file.
  editor->x = 25;
  SetState(kModified);
  SaveToolsIfChanged();
  EXPECT_FALSE(StateIs(kModified));
  std::string expected = kFile;
  expected.replace(expected.find("20 , 300 , 1 , 152"), 2, "25");
  EXPECT_EQ(ReadFileText(file_), expected);
  EXPECT_EQ(ReadFileText(backup_), kFile);
  EXPECT_FALSE(GetFileAttributesA((toolDir_ + "\\mavlen$.tmp").c_str()) != INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetIni("Flags"), "0");
}

TEST_F(ToolFileTest, ALegacyLineAndTheBasicToolsOfAFirstStart) {
  WriteFileText(file_, kLegacyLine);
  EXPECT_EQ(LoadTools(g_shell.instance), 1);
  // A new installation records this version.
  EXPECT_EQ(GetIni("Release"), "1");
  EXPECT_EQ(GetIni("Version"), "40");
  Tool* editor = Named("Editor");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->desk, 1);
  RECT r{};
  GetWindowRect(Win(editor->self), &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(Names(1), (std::vector<std::string>{"Editor", "Trash", "Help", "Notes", "Dir", "Copy",
                                                "Hide", "Opt", "Size", "Tree", "Desk"}));
  Tool* tree = Named("Tree");
  EXPECT_EQ(tree->directory, "C:\\");
  EXPECT_EQ(tree->arguments, "A\x81\x81\x81*.*");
  EXPECT_EQ(Named("Dir")->directory, ".");
  EXPECT_EQ(PictureIndex(Named("Size")->display), 9);
  EXPECT_TRUE(StateIs(kModified));
  SaveToolsIfChanged();
  std::string saved = ReadFileText(file_);
  EXPECT_NE(saved.find("Editor , C:\\EDIT.EXE , ? , ? , 10 , 20 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , "),
            std::string::npos)
      << saved;
}

TEST_F(ToolFileTest, OlderToolsAskBeforeTheyAreUpdated) {
  SetVersion("1", "20");
  WriteFileText(file_, kFile);
  {
    BoxAnswerer answer({"No"});
    LoadTools(g_shell.instance);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Update Old Tools?");
    EXPECT_EQ(seen[0].text,
              "To update your old tools for this new version select YES. To evaluate Mavlen "
              "without changing your older tools select NO.");
  }
  EXPECT_EQ(ToolCount(), 10);  // the basic tools only
  EXPECT_EQ(Named("editor"), nullptr);
  EXPECT_TRUE(StateIs(kKeepOldTools));
  SaveToolsIfChanged();
  EXPECT_EQ(ReadFileText(file_), kFile);
  EXPECT_EQ(GetIni("Version"), "20");
}

TEST_F(ToolFileTest, OlderToolsUpdatedOnYes) {
  SetVersion("1", "20");
  WriteFileText(file_, kFile);
  BoxAnswerer answer({"Yes"});
  LoadTools(g_shell.instance);
  EXPECT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(ToolCount(), kFileTools);
  EXPECT_FALSE(StateIs(kKeepOldTools));
  EXPECT_EQ(GetIni("Release"), "1");
  EXPECT_EQ(GetIni("Version"), "40");
}

TEST_F(ToolFileTest, NewerToolsAreShownButNeverWritten) {
  SetIni("Release", "2");
  WriteFileText(file_, kFile);
  {
    BoxAnswerer answer({"OK"});
    LoadTools(g_shell.instance);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen");
    EXPECT_EQ(seen[0].text,
              "The tools you have were created by a newer version of Mavlen. User Mavlen 2 0 or "
              "later to use them.");
  }
  EXPECT_EQ(ToolCount(), kFileTools);
  Named("editor")->x = 33;
  SetState(kModified);
  SaveToolsIfChanged();
  EXPECT_EQ(ReadFileText(file_), kFile);
  EXPECT_EQ(GetIni("Release"), "2");
}

TEST_F(ToolFileTest, AMissingTrashIsMadeAnewAndWrittenAtExit) {
  SetVersion("1", "40");
  std::string noTrash = std::string(kFile).substr(std::string(kFile).find('\n') + 1);
  WriteFileText(file_, noTrash);
  LoadTools(g_shell.instance);
  Tool* trash = Named("Trash");
  ASSERT_NE(trash, nullptr);
  EXPECT_EQ(trash->desk, 1);
  EXPECT_NE(trash->x, -1);  // placed automatically
  EXPECT_TRUE(StateIs(kModified));
  SaveToolsIfChanged();
  std::string saved = ReadFileText(file_);
  EXPECT_NE(saved.find("Trash , ? , ? , ? , "), std::string::npos);
  EXPECT_EQ(ReadFileText(backup_), noTrash);
}

TEST_F(ToolFileTest, OlderSourcesWhenThereIsNoToolFile) {
  SetVersion("1", "40");
  // WIN.INI keys of the oldest installations, read up to the first gap.
  SetIni("Icon0", "First , C:\\A.EXE , ? , ? , 1 , 2 , 0 , 8 , 4 , -1 , -1 , -1 , -1 , 0 , ");
  SetIni("Icon1", "Second , C:\\B.EXE , ? , ? , 3 , 4 , 0 , 8 , 4 , -1 , -1 , -1 , -1 , 0 , ");
  SetIni("Icon3", "Unread , C:\\C.EXE , ? , ? , 3 , 4 , 0 , 8 , 4 , -1 , -1 , -1 , -1 , 0 , ");
  LoadTools(g_shell.instance);
  EXPECT_NE(Named("First"), nullptr);
  EXPECT_NE(Named("Second"), nullptr);
  EXPECT_EQ(Named("Unread"), nullptr);
  for (ToolHandle h : Tools().All()) DestroyWindow(Win(h));
  Tools().Clear();
  ResetDesks();

  // An older tool file in the current directory comes before the keys.
  SetCurrentDirectoryA(temp_.path().c_str());
  WriteFileText(temp_ / "mavlen.tu2", kLegacyLine);
  LoadTools(g_shell.instance);
  EXPECT_NE(Named("Editor"), nullptr);
  EXPECT_EQ(Named("First"), nullptr);
}

TEST_F(ToolFileTest, RunOnStartUpRunsTheToolAsItIsRead) {
  SetVersion("1", "40");
  std::string probe = temp_ / "PROBE.EXE";
  ASSERT_TRUE(CopyFileA(LAUNCHPROBE_EXE, probe.c_str(), FALSE));
  std::string out = temp_ / "probe.out";
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", out.c_str());
  WriteFileText(file_, "Starter , " + probe +
                           " , ? , started , 5 , 5 , 1 , 264 , 4 , -1 , -1 , -1 , -1 , 1 , \r\n");
  LoadTools(g_shell.instance);
  for (int i = 0; i < 500 && GetFileAttributesA(out.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(20);
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
  EXPECT_EQ(ReadFileText(out).substr(0, 8), "started\n");
}

// A save that fails at any line leaves the whole old file in place, both
// while it runs and after the user cancels.
TEST_F(ToolFileTest, AFailedWriteAtAnyLineKeepsTheOldFile) {
  SetVersion("1", "40");
  WriteFileText(file_, kFile);
  LoadTools(g_shell.instance);
  Named("editor")->x = 25;
  for (std::size_t fail = 0; fail < kFileTools; ++fail) {
    bool oldFileWhole = true;
    ToolFileWrite failing = [&](HANDLE f, const std::string& bytes, std::size_t line) {
      oldFileWhole = oldFileWhole && ReadFileText(file_) == kFile;
      DWORD n = 0;
      DWORD size = static_cast<DWORD>(line == fail ? bytes.size() / 2 : bytes.size());
      WriteFile(f, bytes.data(), size, &n, nullptr);
      return n == bytes.size();
    };
    BoxAnswerer answer({"OK", "Cancel"});
    EXPECT_EQ(SaveToolsThrough(failing), 0);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 2u) << fail;
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
    EXPECT_NE(seen[0].text.find("DOS has had a problem doing something for us."), std::string::npos);
    EXPECT_EQ(seen[1].caption, "Mavlen");
    EXPECT_EQ(seen[1].text, "Cannot save tools...");
    EXPECT_TRUE(oldFileWhole) << fail;
    EXPECT_EQ(ReadFileText(file_), kFile) << fail;
    EXPECT_EQ(GetFileAttributesA((toolDir_ + "\\mavlen$.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  }

  // Retry after a failure writes the new file.
  int calls = 0;
  ToolFileWrite onceFailing = [&](HANDLE f, const std::string& bytes, std::size_t) {
    DWORD n = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    return ++calls != 3;
  };
  BoxAnswerer answer({"OK", "Retry"});
  EXPECT_EQ(SaveToolsThrough(onceFailing), 1);
  EXPECT_EQ(answer.Seen().size(), 2u);
  EXPECT_NE(ReadFileText(file_).find("editor , C:\\UTIL\\EDIT.EXE , C:\\WORK , -x %1 , 25 , 300"),
            std::string::npos);
  EXPECT_EQ(ReadFileText(backup_), kFile);
}

TEST_F(ToolFileTest, AToolFileThatCannotBeCreatedAsksRetryOrCancel) {
  SetVersion("1", "40");
  WriteFileText(file_, kFile);
  LoadTools(g_shell.instance);
  // A directory where the new file would go.
  CreateDirectoryA((toolDir_ + "\\mavlen$.tmp").c_str(), nullptr);
  BoxAnswerer answer({"Retry", "Cancel"});
  EXPECT_EQ(SaveTools(), 0);
  std::vector<BoxSeen> seen = answer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  for (const BoxSeen& b : seen) {
    EXPECT_EQ(b.caption, "Mavlen - Error");
    EXPECT_EQ(b.text, "Cannot open tool file " + file_);
  }
  EXPECT_EQ(ReadFileText(file_), kFile);
}

}  // namespace
