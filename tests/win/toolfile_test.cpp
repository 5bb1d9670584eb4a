// The tool file as the shell reads and writes it: what "mavlen.tul" holds
// after a save, what a load makes of it, the version check's questions, the
// older sources of tools, and every way a save can fail without losing the
// old file.
#include "shell/core/toolfile.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "shell/app/mainwnd.h"
#include "shell/core/settings.h"
#include "tests/win/privatedrive.h"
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
    "Tree , ? , C:\\ , A\x81\x81\x81*.* , 800 , 150 , 1 , 10 , 84 , -1 , -1 , -1 , -1 , 1 , ? , ? "
    ", "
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

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// A user tool's line, at a place of its own.
std::string UserLine(int i, const std::string& program, int kind = 8) {
  return "user" + std::to_string(i) + " , " + program + " , ? , ? , " +
         std::to_string(i % 20 * 48) + " , " + std::to_string(i / 20 % 20 * 36) + " , 1 , " +
         std::to_string(kind) + " , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , ? , ? , \r\n";
}

// A directory on a tmpfs of a few kilobytes, as a disk that fills up. Empty
// path when it cannot be mounted here.
class SmallDisk {
 public:
  SmallDisk(const std::string& dir, int kilobytes) {
    CreateDirectoryA(dir.c_str(), nullptr);
    unix_ = privatedrive::UnixName(dir);
    if (unix_.empty()) return;
    privatedrive::RunHost("Z:\\bin\\mount", "mount -t tmpfs -o size=" + std::to_string(kilobytes) +
                                                "k tmpfs " + unix_);
    // The host's program runs on its own; the disk is there once its size
    // is.
    for (int i = 0; i < 50 && path_.empty(); ++i) {
      ULARGE_INTEGER total{};
      if (GetDiskFreeSpaceExA((dir + "\\").c_str(), nullptr, &total, nullptr) &&
          total.QuadPart == static_cast<ULONGLONG>(kilobytes) * 1024)
        path_ = dir;
      else
        Sleep(100);
    }
  }
  ~SmallDisk() {
    if (!unix_.empty()) privatedrive::RunHost("Z:\\bin\\umount", "umount -l " + unix_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string unix_, path_;
};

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
  EXPECT_NE(
      saved.find("Editor , C:\\EDIT.EXE , ? , ? , 10 , 20 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , "),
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
  std::string report = TakeProbeReport(out);
  SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
  EXPECT_EQ(report.substr(0, 8), "started\n");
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
    EXPECT_NE(seen[0].text.find("DOS has had a problem doing something for us."),
              std::string::npos);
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

// 400 user tools listed before the basic tools: one box for the whole load,
// every basic tool made, and after a change and a save every line is back
// in the file, the tools that were not made after those that were.
TEST_F(ToolFileTest, AFileOverTheLimitLosesNoLine) {
  SetVersion("1", "40");
  std::string file;
  for (int i = 0; i < 400; ++i) file += UserLine(i, "C:\\U" + std::to_string(i) + ".EXE");
  std::vector<std::string> basic = LinesOf(kFile);
  for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}) file += basic[i] + "\n";
  WriteFileText(file_, file);
  BoxAnswerer answer({"OK", "OK", "OK"}, GetCurrentProcessId(), 120000);
  LoadTools(g_shell.instance);
  std::vector<BoxSeen> seen = answer.SeenWhenReturned();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen");
  EXPECT_EQ(seen[0].text,
            "150 tools were not made: Mavlen holds 250 tools besides its basic tools. They stay "
            "in the tool file and come back at a start with fewer tools.");
  EXPECT_EQ(ToolCount(), 260);
  for (const char* name :
       {"Trash", "Help", "Notes", "Dir", "Copy", "Hide", "Opt", "Size", "Tree", "Desk"})
    EXPECT_NE(Named(name), nullptr) << name;
  EXPECT_NE(Named("user249"), nullptr);
  EXPECT_EQ(Named("user250"), nullptr);

  SetState(kModified);
  SaveToolsIfChanged();
  std::vector<std::string> saved = LinesOf(ReadFileText(file_)), read = LinesOf(file);
  ASSERT_EQ(saved.size(), 410u);
  EXPECT_EQ(saved[260], read[250]);
  std::sort(saved.begin(), saved.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(saved, read);
}

// A box during the load (a tool run at start-up that cannot start) in which
// the user closes the shell: the load ends there, with no further box.
TEST_F(ToolFileTest, AClosedMainWindowEndsTheLoad) {
  SetVersion("1", "40");
  std::string file;
  for (int i = 0; i < 5; ++i) file += UserLine(i, "C:\\NOWHERE\\GONE.EXE", 8 | 0x100);
  WriteFileText(file_, file);
  BoxWork close = [](HWND) { PostMessageA(g_shell.mainWindow, WM_CLOSE, 0, 0); };
  BoxAnswerer answer({"OK", "OK", "OK", "OK", "OK"}, {close}, GetCurrentProcessId(), 120000);
  LoadTools(g_shell.instance);
  EXPECT_EQ(answer.SeenWhenReturned().size(), 1u);
  EXPECT_FALSE(IsWindow(g_shell.mainWindow));
  EXPECT_EQ(ToolCount(), 1);
  EXPECT_EQ(ReadFileText(file_), file);
  DrainMessages();
}

// The end of a Windows session saves the tools, asked first or not.
TEST_F(ToolFileTest, TheEndOfTheSessionSavesTheTools) {
  for (UINT message : {WM_QUERYENDSESSION, WM_ENDSESSION}) {
    SetVersion("1", "40");
    WriteFileText(file_, kFile);
    LoadTools(g_shell.instance);
    Named("editor")->x = 25;
    SetState(kModified);
    SendMessageA(g_shell.mainWindow, message, TRUE, 0);
    // The session goes on after all: the tools get their fonts back.
    SendMessageA(g_shell.mainWindow, WM_ENDSESSION, FALSE, 0);
    EXPECT_NE(ReadFileText(file_).find("editor , C:\\UTIL\\EDIT.EXE , C:\\WORK , -x %1 , 25 , 300"),
              std::string::npos)
        << message;
    for (ToolHandle h : Tools().All()) DestroyWindow(Win(h));
    Tools().Clear();
    ResetDesks();
  }
}

// A disk with room for the new, smaller tool file but not for the backup:
// the save says so and stops before the tool file is touched.
TEST_F(ToolFileTest, NoRoomForTheBackupStopsTheSave) {
  SmallDisk disk(temp_ / "small", 12);
  if (disk.path().empty()) GTEST_SKIP() << "no tmpfs can be mounted here";
  SetIni("ToolDir", disk.path());
  SetVersion("1", "40");
  std::string file = disk.path() + "\\mavlen.tul";
  WriteFileText(file, kFile);
  LoadTools(g_shell.instance);
  // The file on the disk is larger than what the tools now make: two of
  // the disk's three pages.
  std::string old;
  for (int i = 0; old.size() < 6000; ++i) old += UserLine(i, "C:\\OLD.EXE");
  WriteFileText(file, old);
  Named("editor")->x = 25;
  BoxAnswerer answer({"Cancel", "Cancel"}, GetCurrentProcessId(), 120000);
  EXPECT_EQ(SaveTools(), 0);
  std::vector<BoxSeen> seen = answer.SeenWhenReturned();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen - Error");
  EXPECT_EQ(seen[0].text, "Cannot keep the previous tools as " + disk.path() +
                              "\\mavlen_.tul. The tools are not saved.");
  EXPECT_EQ(ReadFileText(file), old);
  for (const char* name : {"mavlen_.tul", "mavlen$.tmp", "mavlen_$.tmp"})
    EXPECT_EQ(GetFileAttributesA((disk.path() + "\\" + name).c_str()), INVALID_FILE_ATTRIBUTES)
        << name;
  SetCurrentDirectoryA(temp_.path().c_str());  // off the small disk, so that it can go
}

// What a save cut short leaves beside the tool file is removed at the next
// start and never read.
TEST_F(ToolFileTest, LeftoversOfASaveAreRemovedAtStart) {
  SetVersion("1", "40");
  WriteFileText(file_, kFile);
  WriteFileText(toolDir_ + "\\mavlen$.tmp", "Half , ? , ");
  WriteFileText(toolDir_ + "\\mavlen_$.tmp", "Half , ? , ");
  LoadTools(g_shell.instance);
  EXPECT_EQ(ToolCount(), kFileTools);
  for (const char* name : {"mavlen$.tmp", "mavlen_$.tmp"})
    EXPECT_EQ(GetFileAttributesA((toolDir_ + "\\" + name).c_str()), INVALID_FILE_ATTRIBUTES)
        << name;
}

}  // namespace
