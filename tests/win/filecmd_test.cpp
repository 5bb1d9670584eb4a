// The file commands on real directories: the engine with its four actions,
// the dialogs of a directory window filled and answered as a user does,
// the Copy tool's dialog, Run and Load with a probe program, Make User
// Tool, Make Directory Tool and Disk Space Used.
#include "shell/dirwin/filecmd.h"

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "shell/core/settings.h"
#include "shell/dirwin/rendlg.h"
#include "shell/tree/treewnd.h"
#include "tests/win/dirwin_rig.h"
#include "tests/win/privatedrive.h"

namespace {

// Any file or directory whose attributes can be read counts as existing.
bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

FILETIME WrittenAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Only the last-write time is changed, to 14 March of the given year at 9:30; creation and access
// times are passed as null. A fixed old date lets a copy that kept the date be told apart from one
// stamped at the moment of copying.
void SetWrittenAt(const std::string& path, WORD year) {
  HANDLE h =
      CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SYSTEMTIME st{year, 3, 0, 14, 9, 30, 0, 0};
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

// Equal only when the two times match exactly, not just to the second.
bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// One answer to a box or dialog: texts typed into its edit fields (by id),
// then the button pressed.
// A step with a short wait is one whose box should not come at all.
struct Step {
  // Edit-control ids mapped to the text typed into each one before the button is pressed.
  std::map<int, std::string> type;
  std::string button;
  // How long to wait for the box. If it has not come by then, this step and all later ones are
  // dropped.
  DWORD waitMs = 10000;
};
Step Press(const std::string& button) { return Step{{}, button}; }
// Presses the button of a box that is not expected: Done() then shows
// whether it came.
Step PressIfAny(const std::string& button) { return Step{{}, button, 1500}; }
Step Type(std::map<int, std::string> fields, const std::string& button) {
  return Step{std::move(fields), button};
}

// What a box showed: its texts and buttons, and what its edit fields held
// before anything was typed.
struct Shown {
  // What the box showed, read before anything was typed into it.
  BoxSeen box;
  std::map<int, std::string> fields;
};

// Answers boxes and dialogs of this process in order on a helper thread,
// as a user would: reads, types, presses.
class Answers {
 public:
  // The helper starts at construction. So the object must exist before the command whose modal box
  // would block this thread.
  explicit Answers(std::vector<Step> steps) : steps_(std::move(steps)) {
    thread_ = std::thread([this] { Run(); });
  }
  // Joining here means that leaving a scope never leaves a helper still waiting for boxes.
  ~Answers() { Done(); }
  // The result holds one entry for each box that actually came. Its size therefore tells how many
  // appeared, up to the first one that did not.
  std::vector<Shown> Done() {
    if (thread_.joinable()) thread_.join();
    return shown_;
  }

 private:
  // Gives "(none)" when the box has no such control, so a missing field is not mistaken for an
  // empty one.
  static std::string FieldText(HWND box, int id) {
    HWND edit = GetDlgItem(box, id);
    if (!edit) return "(none)";
    char buffer[2048] = {};
    SendMessageA(edit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  // Steps are answered strictly in order. The first box that fails to come within its wait ends
  // the run.
  void Run() {
    std::vector<HWND> answered;
    for (const Step& step : steps_) {
      HWND box = WaitForBox(GetCurrentProcessId(), step.waitMs, answered);
      if (!box) return;
      Sleep(50);  // let it finish its WM_INITDIALOG
      Shown s;
      s.box = ReadBox(box);
      // The three file fields are read before typing, so Shown records what the dialog offered on
      // its own.
      for (int id : {IDC_FILE_NAMES, IDC_FILE_FROM, IDC_FILE_TO}) s.fields[id] = FieldText(box, id);
      for (const auto& [id, text] : step.type) SetDlgItemTextA(box, id, text.c_str());
      PressButton(box, step.button);
      // Boxes already answered are passed to the next wait, so a box that is still closing is not
      // found a second time.
      answered.push_back(box);
      shown_.push_back(s);
    }
  }
  std::vector<Step> steps_;
  std::vector<Shown> shown_;
  std::thread thread_;
};

// A directory on another drive: Z: is the Unix root.
class OtherDrive {
 public:
  // The process id and a per-process counter make each directory name distinct, even when several
  // of these exist in one run.
  OtherDrive() {
    static int counter = 0;
    path_ =
        "Z:\\tmp\\mvfc" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  // The files are deleted first, because RemoveDirectoryA only removes an empty directory.
  ~OtherDrive() {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do DeleteFileA((path_ + "\\" + found.cFileName).c_str());
      while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool Says(const Shown& s, const std::string& text) {
  return s.box.text.find(text) != std::string::npos;
}

// The start of the message shown when a file operation fails.
constexpr const char* kDosProblem = "DOS has had a problem doing something for us.";
// The message shown when a rename target already exists.
constexpr const char* kDuplicate = "Duplicate file name or file not found.";

// Its own dir_ hides the base fixture's member of the same name. That is why the calls here pass
// WORK explicitly to MakeFile and Open.
class FileCmdTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    dir_ = temp_ / "WORK";
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  std::string In(const std::string& name) const { return dir_ + "\\" + name; }
  // A directory window on WORK (or dir) with the named files selected, as
  // Ctrl+clicks on their lines leave it.
  HWND OpenWith(const std::vector<std::string>& selected, const std::string& dir = "") {
    // An empty dir means WORK.
    HWND w = Open(dirTool_, false, dir.empty() ? dir_ : dir);
    if (w) Select(w, selected);
    return w;
  }
  // Each line is clicked with Ctrl held, so every click adds to the selection. The row is one more
  // than the list index because the top row is empty; for example, index 0 is clicked at 1.5 line
  // heights. The final check expects nothing to have been selected before.
  void Select(HWND w, const std::vector<std::string>& names) {
    SetForegroundWindow(w);
    std::vector<std::string> shown = Names(w);
    for (const std::string& name : names) {
      auto it = std::find(shown.begin(), shown.end(), name);
      ASSERT_NE(it, shown.end()) << name;
      int row = static_cast<int>(it - shown.begin()) + 1;  // the top row stays empty
      POINT p{g_shell.charWidth * 2, row * g_shell.lineHeight + g_shell.lineHeight / 2};
      POINT screen = p;
      ClientToScreen(w, &screen);
      SetCursorPos(screen.x, screen.y);
      LPARAM at = MAKELPARAM(p.x, p.y);
      SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at);
      SendMessageA(w, WM_LBUTTONUP, MK_CONTROL, at);
    }
    std::vector<int> rows = Selected(w);
    ASSERT_EQ(rows.size(), names.size());
  }
  std::string dir_;
};

// --- The engine and its actions ----------------------------------------

TEST_F(FileCmdTest, CopyKeepsTheDateIntoADirectoryAndMakesBakFilesBesideTheSources) {
  MakeFile("A.TXT", 10, dir_);
  MakeFile("B.TXT", 20, dir_);
  MakeFile("C.DOC", 30, dir_);
  SetWrittenAt(In("A.TXT"), 1999);
  CreateDirectoryA(In("BACKUP").c_str(), nullptr);
  std::string base = dir_ + "\\";
  std::string backup = "BACKUP";  // a directory within the base directory
  // The target BACKUP is relative and is resolved against base. *.TXT picks A and B, never C.DOC.
  EXPECT_EQ(ForEachListedFile("*.TXT", base, &backup, CopyAction), 1);
  EXPECT_EQ(ReadFileText(In("BACKUP\\A.TXT")), std::string(10, 'x'));
  EXPECT_EQ(ReadFileText(In("BACKUP\\B.TXT")), std::string(20, 'x'));
  EXPECT_FALSE(Exists(In("BACKUP\\C.DOC")));
  // The copy carries the source's 1999 write time.
  EXPECT_TRUE(SameTime(WrittenAt(In("BACKUP\\A.TXT")), WrittenAt(In("A.TXT"))));

  std::string bak = "*.BAK";
  // A wildcard target changes each file's extension and puts the copy beside its source, which
  // itself stays in place.
  EXPECT_EQ(ForEachListedFile("A.TXT C.DOC", base, &bak, CopyAction), 1);
  EXPECT_EQ(ReadFileText(In("A.BAK")), std::string(10, 'x'));
  EXPECT_EQ(ReadFileText(In("C.BAK")), std::string(30, 'x'));
  EXPECT_TRUE(Exists(In("A.TXT")));

  // Several files to one plain name: each in turn, the last remains.
  std::string one = "ONE.DAT";
  EXPECT_EQ(ForEachListedFile("A.TXT B.TXT", base, &one, CopyAction), 1);
  // Both files are copied in turn onto ONE.DAT, so the last one, B with its 20 bytes, is what
  // remains.
  EXPECT_EQ(ReadFileText(In("ONE.DAT")), std::string(20, 'x'));
}

TEST_F(FileCmdTest, MoveRenamesOnOneDriveAndCopiesThenDeletesAcrossDrives) {
  MakeFile("A.TXT", 10, dir_);
  MakeFile("B.TXT", 20, dir_);
  SetWrittenAt(In("B.TXT"), 2001);
  FILETIME written = WrittenAt(In("B.TXT"));
  CreateDirectoryA(In("SUB").c_str(), nullptr);
  std::string base = dir_ + "\\";
  std::string sub = In("SUB");
  // On the same drive the file is moved into SUB and is gone from WORK.
  EXPECT_EQ(ForEachListedFile("A.TXT", base, &sub, MoveAction), 1);
  EXPECT_FALSE(Exists(In("A.TXT")));
  EXPECT_EQ(ReadFileText(In("SUB\\A.TXT")), std::string(10, 'x'));

  OtherDrive drive;
  std::string other = drive.path();
  // Across drives the result is the same, and the 2001 write time survives, which shows the move
  // is a copy followed by a delete.
  EXPECT_EQ(ForEachListedFile("B.TXT", base, &other, MoveAction), 1);
  EXPECT_FALSE(Exists(In("B.TXT")));
  EXPECT_EQ(ReadFileText(other + "\\B.TXT"), std::string(20, 'x'));
  EXPECT_TRUE(SameTime(WrittenAt(other + "\\B.TXT"), written));
}

TEST_F(FileCmdTest, RenameToOldStopsAtAnExistingNameAndAStarQuestionPatternStopsSilently) {
  MakeFile("A.TXT", 1, dir_);
  MakeFile("B.TXT", 2, dir_);
  MakeFile("C.TXT", 3, dir_);
  MakeFile("B.OLD", 9, dir_);
  std::string base = dir_ + "\\";
  std::string bad = "*?";
  {
    // The target *? makes both rename and copy return 0 with no box at all. PressIfAny waits only
    // 1.5 seconds, and Done comes back empty.
    Answers none({PressIfAny("OK")});
    EXPECT_EQ(ForEachListedFile("A.TXT B.TXT", base, &bad, RenameAction), 0);
    EXPECT_EQ(ForEachListedFile("A.TXT", base, &bad, CopyAction), 0);
    EXPECT_TRUE(none.Done().empty());
  }
  EXPECT_TRUE(Exists(In("A.TXT")));
  Answers answers({Press("OK")});
  std::string old = "*.OLD";
  // A becomes A.OLD. B fails because B.OLD exists, so one error box appears and the run stops.
  // C.TXT is never tried, and B.OLD keeps its 9 bytes.
  EXPECT_EQ(ForEachListedFile("A.TXT B.TXT C.TXT", base, &old, RenameAction), 0);
  std::vector<Shown> seen = answers.Done();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].box.caption, "Mavlen - Error");
  EXPECT_TRUE(Says(seen[0], kDuplicate)) << seen[0].box.text;
  EXPECT_TRUE(Exists(In("A.OLD")));  // done before the failing file
  EXPECT_TRUE(Exists(In("B.TXT")));
  EXPECT_EQ(ReadFileText(In("B.OLD")), std::string(9, 'x'));
  EXPECT_TRUE(Exists(In("C.TXT")));  // never reached
}

TEST_F(FileCmdTest, DeleteGoesThroughTheTrashUnlessItIsOffOrTheFileLiesInTheTrash) {
  std::string trash = GetTrashDir();
  MakeFile("A.TXT", 10, dir_);
  // The 99-byte trashed copy must be replaced by the 10-byte file deleted next.
  MakeFile("A.TXT", 99, trash);  // an older trashed A.TXT
  MakeFile("B.TXT", 20, dir_);
  std::string base = dir_ + "\\";
  EXPECT_EQ(ForEachListedFile("A.TXT", base, nullptr, DeleteAction), 1);
  EXPECT_FALSE(Exists(In("A.TXT")));
  EXPECT_EQ(ReadFileText(trash + "\\A.TXT"), std::string(10, 'x'));

  // From the trash directory itself: gone for good.
  EXPECT_EQ(ForEachListedFile("A.TXT", trash + "\\", nullptr, DeleteAction), 1);
  EXPECT_FALSE(Exists(trash + "\\A.TXT"));

  // From another drive: a copy in the trash, then the file goes.
  OtherDrive drive;
  std::string other = drive.path();
  WriteFileText(other + "\\C.TXT", "far away");
  EXPECT_EQ(ForEachListedFile("C.TXT", other + "\\", nullptr, DeleteAction), 1);
  EXPECT_FALSE(Exists(other + "\\C.TXT"));
  EXPECT_EQ(ReadFileText(trash + "\\C.TXT"), "far away");

  // Trash management off: deleted, nothing in the trash.
  g_shell.settings |= kTrashManagementOff;
  // With trash management off the file is simply deleted.
  EXPECT_EQ(ForEachListedFile("B.TXT", base, nullptr, DeleteAction), 1);
  EXPECT_FALSE(Exists(In("B.TXT")));
  EXPECT_FALSE(Exists(trash + "\\B.TXT"));
}

// From another drive the file goes into the trash as a copy; when that copy
// cannot be made (an older trashed file of the same name and size is held
// open by another program), the delete stops with 1002 and the file stays.
TEST_F(FileCmdTest, DeleteAcrossDrivesKeepsTheFileWhenItsCopyIntoTheTrashFails) {
  std::string trash = GetTrashDir();
  WriteFileText(trash + "\\C.TXT", "an older");
  // The handle shares only reading, so the older trashed C.TXT cannot be replaced while it is
  // open.
  HANDLE viewer = CreateFileA((trash + "\\C.TXT").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  OtherDrive drive;
  WriteFileText(drive.path() + "\\C.TXT", "far away");
  BoxAnswerer boxes({"OK"});
  EXPECT_EQ(ForEachListedFile("C.TXT", drive.path() + "\\", nullptr, DeleteAction), 0);
  auto seen = boxes.Seen();
  CloseHandle(viewer);
  ASSERT_EQ(seen.size(), 1u);
  // rfind from position 0 returns 0 only when the text begins with the message.
  EXPECT_EQ(seen[0].text.rfind(kDosProblem, 0), 0u) << seen[0].text;
  EXPECT_EQ(ReadFileText(drive.path() + "\\C.TXT"), "far away");
  EXPECT_EQ(ReadFileText(trash + "\\C.TXT"), "an older");
  DeleteFileA((trash + "\\C.TXT").c_str());
}

// SEEN is deleted, the hidden SECRET fails, and LATER is never reached: the first failure stops
// the whole list.
TEST_F(FileCmdTest, AHiddenFileOrANameThatFindsNothingGives1002AndStops) {
  MakeFile("SEEN.TXT", 1, dir_);
  MakeFile("SECRET.TXT", 1, dir_);
  SetFileAttributesA(In("SECRET.TXT").c_str(), FILE_ATTRIBUTE_HIDDEN);
  MakeFile("LATER.TXT", 1, dir_);
  Answers answers({Press("OK")});
  EXPECT_EQ(ForEachListedFile("SEEN.TXT SECRET.TXT LATER.TXT", dir_ + "\\", nullptr, DeleteAction),
            0);
  std::vector<Shown> seen = answers.Done();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(Says(seen[0], kDosProblem)) << seen[0].box.text;
  EXPECT_FALSE(Exists(In("SEEN.TXT")));
  EXPECT_TRUE(Exists(In("SECRET.TXT")));
  EXPECT_TRUE(Exists(In("LATER.TXT")));
}

// --- The Copy tool's dialog ----------------------------------------------

TEST_F(FileCmdTest, TheCopyToolsDialogCopiesTypedFilesIntoADirectory) {
  // A Copy tool on the desk; RunTool with a point stands for a double-click on it.
  ToolHandle copy = Make(ToolType::Copy, "Copy", top_, 700, 300);
  CreateDirectoryA((temp_ / "A").c_str(), nullptr);
  CreateDirectoryA((temp_ / "D").c_str(), nullptr);
  WriteFileText(temp_ / "A\\X.TXT", "the x file");
  SetWrittenAt(temp_ / "A\\X.TXT", 1995);
  {
    Answers answers(
        {Type({{IDC_FILE_FROM, temp_ / "A\\X.TXT"}, {IDC_FILE_TO, temp_ / "D\\"}}, "OK")});
    RunTool(copy, nullptr, POINT{3, 3});  // the double-click
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].box.text, "&Copy:\n&To:");
    EXPECT_EQ(seen[0].box.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    // A Copy tool offers an empty From field, because it has no selection to fill it from.
    EXPECT_EQ(seen[0].fields[IDC_FILE_FROM], "");
  }
  EXPECT_EQ(ReadFileText(temp_ / "D\\X.TXT"), "the x file");
  EXPECT_TRUE(SameTime(WrittenAt(temp_ / "D\\X.TXT"), WrittenAt(temp_ / "A\\X.TXT")));

  // A bare name is taken in the current directory.
  WriteFileText(temp_ / "A\\Y.TXT", "why");
  // A bare name is looked up in the current directory, A. A To path without a trailing backslash
  // still names the directory D.
  SetCurrentDirectoryA((temp_ / "A").c_str());
  {
    Answers answers({Type({{IDC_FILE_FROM, "Y.TXT"}, {IDC_FILE_TO, temp_ / "D"}}, "OK")});
    OpenFileCopyDialog(Win(copy));
    answers.Done();
  }
  EXPECT_EQ(ReadFileText(temp_ / "D\\Y.TXT"), "why");
  // Cancel copies nothing.
  WriteFileText(temp_ / "A\\Z.TXT", "zed");
  {
    // Cancel copies nothing.
    Answers answers({Type({{IDC_FILE_FROM, "Z.TXT"}, {IDC_FILE_TO, temp_ / "D"}}, "Cancel")});
    OpenFileCopyDialog(Win(copy));
    answers.Done();
  }
  EXPECT_FALSE(Exists(temp_ / "D\\Z.TXT"));
}

// Opening the Copy dialog for a plain static window gives an assertion box. Its text starts with
// "Assertion Error!" and a newline, 17 characters, and names the source file.
TEST_F(FileCmdTest, ADialogOwnedByAnyOtherKindOfWindowIsAnInternalFault) {
  HWND stranger = CreateWindowA("STATIC", "stranger", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                g_shell.instance, nullptr);
  Answers answers({Press("OK")});
  OpenFileCopyDialog(stranger);
  std::vector<Shown> seen = answers.Done();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].box.text.substr(0, 17), "Assertion Error!\n");
  EXPECT_TRUE(Says(seen[0], "(Source File: rendlg, Line ")) << seen[0].box.text;
  DestroyWindow(stranger);
  // Messages left by the destroyed window are handled before the next test.
  DrainMessages();
}

// --- The dialogs of a directory window -----------------------------------

TEST_F(FileCmdTest, TheCopyDialogOffersTheSelectionAndCopiesIntoADirectoryThenToBak) {
  MakeFile("A.TXT", 10, dir_);
  MakeFile("B.TXT", 20, dir_);
  MakeFile("C.DOC", 30, dir_);
  SetWrittenAt(In("A.TXT"), 1998);
  CreateDirectoryA(In("BACKUP").c_str(), nullptr);
  HWND w = OpenWith({"A.TXT", "B.TXT"});
  ASSERT_NE(w, nullptr);
  {
    Answers answers({Type({{IDC_FILE_TO, "BACKUP"}}, "OK")});
    // Command 142 brings up the dialog whose text is Copy and To.
    Command(w, 142);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].box.text, "&Copy:\n&To:");
    // The From field lists the selected names in list order, each followed by a space.
    EXPECT_EQ(seen[0].fields[IDC_FILE_FROM], "A.TXT B.TXT ");
    EXPECT_EQ(seen[0].fields[IDC_FILE_TO], "");
  }
  EXPECT_FALSE(CurrentDirDrag());
  EXPECT_EQ(ReadFileText(In("BACKUP\\A.TXT")), std::string(10, 'x'));
  EXPECT_EQ(ReadFileText(In("BACKUP\\B.TXT")), std::string(20, 'x'));
  EXPECT_FALSE(Exists(In("BACKUP\\C.DOC")));
  EXPECT_TRUE(SameTime(WrittenAt(In("BACKUP\\A.TXT")), WrittenAt(In("A.TXT"))));
  // After the copy the window re-reads its directory, which drops the selection.
  EXPECT_TRUE(Selected(w).empty());  // the window read its directory again

  Select(w, {"A.TXT", "C.DOC"});
  {
    Answers answers({Type({{IDC_FILE_TO, "*.BAK"}}, "OK")});
    Command(w, 142);
    answers.Done();
  }
  EXPECT_EQ(ReadFileText(In("A.BAK")), std::string(10, 'x'));
  EXPECT_EQ(ReadFileText(In("C.BAK")), std::string(30, 'x'));
  // The two BAK files are listed after the re-read, in name order; the BACKUP directory is not.
  EXPECT_EQ(Names(w), (std::vector<std::string>{"A.BAK", "A.TXT", "B.TXT", "C.BAK", "C.DOC"}));
}

TEST_F(FileCmdTest, TheMoveDialogMovesTheSelectionAndTheWindowShowsIt) {
  MakeFile("A.TXT", 10, dir_);
  MakeFile("B.TXT", 20, dir_);
  CreateDirectoryA(In("SUB").c_str(), nullptr);
  HWND w = OpenWith({"B.TXT"});
  ASSERT_NE(w, nullptr);
  // The target is a full path this time.
  Answers answers({Type({{IDC_FILE_TO, In("SUB")}}, "OK")});
  Command(w, 143);
  std::vector<Shown> seen = answers.Done();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].box.text, "&Move:\n&To:");
  EXPECT_FALSE(CurrentDirDrag());
  EXPECT_FALSE(Exists(In("B.TXT")));
  EXPECT_EQ(ReadFileText(In("SUB\\B.TXT")), std::string(20, 'x'));
  // The moved file is gone from the window; the SUB directory is not listed.
  EXPECT_EQ(Names(w), std::vector<std::string>{"A.TXT"});
}

TEST_F(FileCmdTest, TheRenameDialogStopsAt1032AndAStarQuestionPatternSaysNothing) {
  MakeFile("A.TXT", 1, dir_);
  MakeFile("B.TXT", 2, dir_);
  MakeFile("C.TXT", 3, dir_);
  MakeFile("B.OLD", 9, dir_);
  HWND w = OpenWith({"A.TXT", "B.TXT", "C.TXT"});
  ASSERT_NE(w, nullptr);
  {
    // The first answer is for the Rename dialog, the second for the error box that follows it.
    Answers answers({Type({{IDC_FILE_TO, "*.OLD"}}, "OK"), Press("OK")});
    Command(w, 146);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].box.text, "&Rename:\n&To:");
    EXPECT_EQ(seen[0].fields[IDC_FILE_FROM], "A.TXT B.TXT C.TXT ");
    EXPECT_EQ(seen[1].box.caption, "Mavlen - Error");
    EXPECT_TRUE(Says(seen[1], kDuplicate)) << seen[1].box.text;
  }
  // A was renamed, B failed against the existing B.OLD, and C was never tried.
  EXPECT_EQ(Names(w), (std::vector<std::string>{"A.OLD", "B.OLD", "B.TXT", "C.TXT"}));
  EXPECT_EQ(ReadFileText(In("B.OLD")), std::string(9, 'x'));

  Select(w, {"C.TXT"});
  {
    // The *? target gives no box, so the second step times out.
    Answers answers({Type({{IDC_FILE_TO, "*?"}}, "OK"), PressIfAny("OK")});
    Command(w, 146);
    EXPECT_EQ(answers.Done().size(), 1u);  // the dialog, and no box after it
  }
  EXPECT_EQ(Names(w), (std::vector<std::string>{"A.OLD", "B.OLD", "B.TXT", "C.TXT"}));
}

TEST_F(FileCmdTest, DeletingASelectedHiddenFileGives1002AndTheFieldCanNameOtherFiles) {
  MakeFile("SECRET.TXT", 1, dir_);
  SetFileAttributesA(In("SECRET.TXT").c_str(), FILE_ATTRIBUTE_HIDDEN);
  MakeFile("X.BAK", 1, dir_);
  MakeFile("Y.BAK", 2, dir_);
  MakeFile("Z.TXT", 3, dir_);
  HWND w = OpenWith({"SECRET.TXT"});
  ASSERT_NE(w, nullptr);
  {
    // The Delete dialog is answered first, then the error box raised by the hidden file.
    Answers answers({Press("OK"), Press("OK")});
    Command(w, 144);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].box.text, "&Delete:");
    EXPECT_EQ(seen[0].fields[IDC_FILE_NAMES], "SECRET.TXT ");
    EXPECT_TRUE(Says(seen[1], kDosProblem)) << seen[1].box.text;
  }
  EXPECT_TRUE(Exists(In("SECRET.TXT")));

  // The field edited to *.BAK deletes every BAK file, selected or not; with
  // trash management on they lie in the trash afterwards.
  Select(w, {"Z.TXT"});
  {
    // The field offers Z.TXT, but the typed *.BAK replaces it. Both BAK files go to the trash and
    // Z.TXT stays.
    Answers answers({Type({{IDC_FILE_NAMES, "*.BAK"}}, "OK")});
    Command(w, 144);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields[IDC_FILE_NAMES], "Z.TXT ");
  }
  // SECRET.TXT is listed, so hidden files appear in this view.
  EXPECT_EQ(Names(w), (std::vector<std::string>{"SECRET.TXT", "Z.TXT"}));
  EXPECT_EQ(ReadFileText(GetTrashDir() + "\\Y.BAK"), std::string(2, 'x'));
  EXPECT_TRUE(Exists(GetTrashDir() + "\\X.BAK"));
}

// Only the two selected files count: 100 + 2048 = 2148 bytes. Each is rounded up to whole
// 2048-byte units, 2048 and 2048, giving 4096.
TEST_F(FileCmdTest, DiskSpaceUsedCountsWholeUnitsOfEachSelectedFile) {
  MakeFile("SMALL.TXT", 100, dir_);
  MakeFile("UNIT.DAT", 2048, dir_);
  MakeFile("OTHER.DAT", 5000, dir_);
  HWND w = OpenWith({"SMALL.TXT", "UNIT.DAT"});
  ASSERT_NE(w, nullptr);
  Answers answers({Press("OK")});
  Command(w, 164);
  std::vector<Shown> seen = answers.Done();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].box.caption, "Disk Space");
  EXPECT_EQ(seen[0].box.text,
            "2 files selected\n2148 bytes total size and occupy\n4096 bytes of disk space.");
}

// The probe program is copied into WORK as PROBE.EXE. The environment variable tells it where to
// write its report.
class FileRunTest : public FileCmdTest {
 protected:
  void SetUp() override {
    FileCmdTest::SetUp();
    out_ = temp_ / "probe.out";
    SetEnvironmentVariableA("MAVLEN_PROBE_OUT", out_.c_str());
    ASSERT_TRUE(CopyFileA(LAUNCHPROBE_EXE, In("PROBE.EXE").c_str(), FALSE));
  }
  void TearDown() override {
    SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
    FileCmdTest::TearDown();
  }
  // What the probe wrote: its command tail, directory and show command.
  std::vector<std::string> Report() {
    // A final line with no newline after it is dropped.
    std::string text = TakeProbeReport(out_);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(text.substr(start, nl - start));
    return lines;
  }
  // Compares the long forms of both paths, ignoring case.
  static bool SameDir(const std::string& a, const std::string& b) {
    char la[MAX_PATH] = {}, lb[MAX_PATH] = {};
    GetLongPathNameA(a.c_str(), la, MAX_PATH);
    GetLongPathNameA(b.c_str(), lb, MAX_PATH);
    return lstrcmpiA(la, lb) == 0;
  }
  std::string out_;
};

TEST_F(FileRunTest, RunAndLoadStartTheTypedCommandInTheWindowsDirectory) {
  MakeFile("README.TXT", 5, dir_);
  HWND w = OpenWith({});
  ASSERT_NE(w, nullptr);
  // The current directory is moved away from WORK, so the command itself must start the program in
  // the window's directory.
  SetCurrentDirectoryA(temp_.path().c_str());
  {
    Answers answers({Type({{IDC_FILE_NAMES, "PROBE.EXE README.TXT"}}, "OK")});
    // Command 140 brings up the Run dialog. The program gets README.TXT as its tail and is shown
    // normally.
    Command(w, 140);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].box.text, "&Run:");
  }
  std::vector<std::string> r = Report();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "README.TXT");
  EXPECT_TRUE(SameDir(r[1], dir_)) << r[1];
  EXPECT_EQ(r[2], std::to_string(SW_SHOWNORMAL));

  {
    Answers answers({Type({{IDC_FILE_NAMES, "PROBE.EXE README.TXT"}}, "OK")});
    // Command 141, Load, starts the same command minimized.
    Command(w, 141);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].box.text, "&Load:");
  }
  r = Report();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "README.TXT");
  EXPECT_EQ(r[2], std::to_string(SW_SHOWMINIMIZED));
}

TEST_F(FileRunTest, EnterRunsTheSelectedProgramWithoutArguments) {
  HWND w = OpenWith({"PROBE.EXE"});
  ASSERT_NE(w, nullptr);
  SetCurrentDirectoryA(temp_.path().c_str());
  // Enter runs the selected program with an empty tail, in WORK.
  SendMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
  std::vector<std::string> r = Report();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "");
  EXPECT_TRUE(SameDir(r[1], dir_)) << r[1];
}

// Open With: the selected file goes to the program the user names; with
// the box ticked, that program is kept for the file's type, and the file
// then runs with it like any document.
TEST_F(FileRunTest, OpenWithRunsTheNamedProgramAndCanKeepItForTheType) {
  MakeFile("LETTER.ZZW", 5, dir_);
  HWND w = OpenWith({"LETTER.ZZW"});
  ASSERT_NE(w, nullptr);
  SetCurrentDirectoryA(temp_.path().c_str());
  std::string label, check;
  // The helper reads the file label and the check box text, types the probe's path, ticks the box
  // and presses OK. The command blocks in the dialog until it does.
  std::thread user([&] {
    HWND box = WaitForBox(GetCurrentProcessId(), 10000);
    if (!box) return;
    Sleep(50);
    char text[128] = {};
    GetDlgItemTextA(box, IDC_OPENWITH_FILE, text, sizeof text);
    label = text;
    GetDlgItemTextA(box, IDC_OPENWITH_REMEMBER, text, sizeof text);
    check = text;
    SetDlgItemTextA(box, IDC_OPENWITH_PROGRAM, In("PROBE.EXE").c_str());
    CheckDlgButton(box, IDC_OPENWITH_REMEMBER, BST_CHECKED);
    PressButton(box, "OK");
  });
  Command(w, IDM_DIR_OPENWITH);
  user.join();
  EXPECT_EQ(label, "Open LETTER.ZZW with:");
  EXPECT_EQ(check, "&Always open .ZZW files with it");
  std::vector<std::string> r = Report();
  ASSERT_EQ(r.size(), 3u);
  // The named program receives the file's full path as its tail.
  EXPECT_TRUE(SameDir(r[0], In("LETTER.ZZW"))) << r[0];
  EXPECT_TRUE(SameDir(r[1], dir_)) << r[1];
  // The kept entry, under extensions and keyed by the extension, is the program followed by "
  // ^.ZZW". It is compared ignoring case.
  std::string kept = ReadProfileText("extensions", "ZZW", "");
  EXPECT_EQ(lstrcmpiA(kept.c_str(), (In("PROBE.EXE") + " ^.ZZW").c_str()), 0) << kept;

  // Enter on the selected document now starts the kept program.
  SendMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
  r = Report();
  ASSERT_EQ(r.size(), 3u) << "the kept program did not open the file";
  EXPECT_TRUE(SameDir(r[0], In("LETTER.ZZW"))) << r[0];
}

TEST_F(FileCmdTest, MakeUserToolAndMakeDirectoryToolMakeToolsForTheWindow) {
  MakeFile("A.TXT", 1, dir_);
  MakeFile("B.EXE", 1, dir_);
  MakeFile("C.TXT", 1, dir_);
  HWND w = OpenWith({"A.TXT", "B.EXE"});
  ASSERT_NE(w, nullptr);
  std::string dir = DirWindowPath(w);
  std::vector<ToolHandle> before = DeskToolList(top_);
  // Command 162 makes one File tool for each selected file. The new tools are found by comparing
  // the desk's tool list with the list taken before.
  Command(w, 162);
  std::vector<std::string> programs;
  for (ToolHandle h : DeskToolList(top_))
    if (std::find(before.begin(), before.end(), h) == before.end()) {
      Tool* t = LockTool(h);
      EXPECT_TRUE(IsType(*t, ToolType::File));
      EXPECT_EQ(t->directory, dir);
      programs.push_back(t->program);
    }
  EXPECT_EQ(programs, (std::vector<std::string>{dir + "\\A.TXT", dir + "\\B.EXE"}));

  // The Dir tool made from the window opens its directory in its view.
  Command(w, 151);  // Short
  // Command 163 records the tool it made in madeDirTool. That tool's stored view carries the short
  // view just chosen and the default spec.
  Command(w, 163);
  DirWindow* dw = DirWindowOf(w);
  ASSERT_NE(dw->madeDirTool, nullptr);
  Tool* made = ToolOfWindow(dw->madeDirTool);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(IsType(*made, ToolType::Dir));
  EXPECT_EQ(made->name, "Dir");
  EXPECT_EQ(made->directory, dir);
  ViewSettings settings;
  // viewColumns is set to 0 first, so the short value can only come from the load.
  settings.viewColumns = 0;
  ASSERT_EQ(LoadViewSettings(dw->madeDirTool, settings), 1);
  EXPECT_EQ(settings.viewColumns, kViewShort);
  EXPECT_EQ(settings.fileSpec, "*.*");
}

TEST_F(FileCmdTest, TheRenameDialogOfATreeWindowRenamesItsDirectoryAndRetitlesItsWindows) {
  std::string root = temp_ / "DRIVE";
  for (const char* d : {"", "\\DOS", "\\WINDOWS"})
    ASSERT_TRUE(CreateDirectoryA((root + d).c_str(), nullptr)) << d;
  PrivateDrive drive(root);
  ASSERT_NE(drive.letter(), 0) << "no drive letter could be mapped";
  ToolHandle treeTool = Make(ToolType::Tree, "Tree", top_, 900, 200, 0, drive.root().c_str());
  // The tree tool's arguments are set to these bytes as they stand.
  SetToolText(LockTool(treeTool)->arguments, "A\x81\x81\x80*.*");
  // A directory window is open on DOS, so the rename can be seen to retitle it.
  HWND dirw = Open(dirTool_, false, drive.root() + "DOS");
  ASSERT_NE(dirw, nullptr);
  ASSERT_EQ(EnterDir(drive.root()), 1);
  HWND tree = OpenTreeWindow(Win(treeTool), 0, 0, 300, 400);
  ASSERT_NE(tree, nullptr);
  {
    // The root is selected at first.
    Answers answers({Press("OK")});
    Command(tree, IDM_TREE_RENAME);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Says(seen[0], "You cannot rename the root directory!")) << seen[0].box.text;
  }
  // The down arrow moves the tree's selection from the root to DOS.
  SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);  // DOS, the first directory
  {
    // The new name is typed in lower case. The open directory window's path comes back as ZDOS, in
    // upper case.
    Answers answers({Type({{IDC_FILE_TO, "zdos"}}, "OK")});
    Command(tree, IDM_TREE_RENAME);
    std::vector<Shown> seen = answers.Done();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].box.text, "&Rename:\n&To:");
    EXPECT_EQ(seen[0].fields[IDC_FILE_FROM], "DOS");
  }
  EXPECT_TRUE(IsDirectory(root + "\\ZDOS"));
  EXPECT_FALSE(IsDirectory(root + "\\DOS"));
  EXPECT_EQ(DirWindowPath(dirw), drive.root() + "ZDOS");
  SendMessageA(tree, WM_CLOSE, 0, 0);
  // The current directory is moved back to C:\, off the mapped drive, before the test ends.
  SetCurrentDirectoryA("C:\\");
}

}  // namespace
