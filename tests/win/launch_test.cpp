// Starting programs as a user tool does: what the started program receives
// (command tail, directory, show state), where its window goes, and the
// boxes of every way a launch fails. The started program is a probe that
// writes down what it got.
#include "shell/core/launch.h"

#include <string>
#include <vector>

#include "shell/core/drophandler.h"
#include "tests/win/winrig.h"

namespace {

// What the probe reported. When no report arrives within the wait, ran stays false and show stays
// -2.
struct ProbeReport {
  bool ran = false;
  std::string tail, directory;
  int show = -2;
};

class LaunchTest : public ShellTest {
 protected:
  // The probe learns where to write from MAVLEN_PROBE_OUT, which the programs launched here
  // inherit from this process. TearDown clears it again.
  void SetUp() override {
    ShellTest::SetUp();
    out_ = temp_ / "probe.out";
    SetEnvironmentVariableA("MAVLEN_PROBE_OUT", out_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableA("MAVLEN_PROBE_OUT", nullptr);
    ShellTest::TearDown();
  }

  // A copy of the probe under the temporary directory, as `relative`.
  std::string PlaceProbe(const std::string& relative) {
    std::string path = temp_ / relative;
    // CreateDirectoryA makes only the last level, so `relative` may name at most one directory
    // under the temporary one, or the copy fails.
    std::string dir = path.substr(0, path.find_last_of('\\'));
    CreateDirectoryA(dir.c_str(), nullptr);
    EXPECT_TRUE(CopyFileA(LAUNCHPROBE_EXE, path.c_str(), FALSE)) << path;
    return path;
  }

  // What the probe wrote, waiting for it (10 s when it is expected).
  ProbeReport Report(int waitMs = 10000) {
    ProbeReport r;
    std::string text = TakeProbeReport(out_, waitMs);
    if (text.empty()) return r;
    r.ran = true;
    // The report is three lines: command tail, working directory, show state. For example, "-x
    // C:\A.TXT\nC:\WORK\n2" gives tail "-x C:\A.TXT", directory "C:\WORK" and show 2.
    std::size_t a = text.find('\n'), b = text.find('\n', a + 1);
    r.tail = text.substr(0, a);
    r.directory = text.substr(a + 1, b - a - 1);
    r.show = std::stoi(text.substr(b + 1));
    return r;
  }

  // A plain File tool with no run-show bits and no kNoChdir. The first test expects such a tool to
  // start its program SW_SHOWNORMAL.
  Tool UserTool(const std::string& program, const std::string& arguments) {
    Tool t;
    t.kind = static_cast<std::uint16_t>(ToolType::File);
    t.program = program;
    t.arguments = arguments;
    return t;
  }

  std::string out_;
};

// Case-insensitive, since the directory the probe reports may differ only in case from the one
// set.
bool SameText(std::string a, std::string b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

TEST_F(LaunchTest, TemplatesShowStatesAndDroppedFilesReachTheProgram) {
  std::string edit = PlaceProbe("UTIL\\EDIT.EXE");
  // "%0" stands for the program's own path, which becomes the whole tail.
  Tool t = UserTool(edit, "%0");
  EXPECT_EQ(FileDrop(t, POINT{0, 0}, nullptr), 1);
  ProbeReport r = Report();
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.tail, edit);
  EXPECT_EQ(r.show, SW_SHOWNORMAL);

  Tool dropped = UserTool("C:\\A.TXT", "");
  struct Case {
    const char* tmpl;
    int runShow;
    const char* tail;
    int show;
  } cases[] = {{"-x %1", 1, "-x C:\\A.TXT", SW_SHOWMINIMIZED},
               {"-x", 2, "C:\\A.TXT", SW_SHOWMAXIMIZED},
               {"%1 -y", 3, "C:\\A.TXT -y", SW_SHOWNORMAL}};
  // Each case puts a run-show value above kRunShowShift in the kind: 1, 2 and 3 expect minimised,
  // maximised and normal. A template with no %1, as in "-x", has the dropped path replace it
  // whole.
  for (const Case& c : cases) {
    t.arguments = c.tmpl;
    t.kind =
        static_cast<std::uint16_t>(static_cast<int>(ToolType::File) | (c.runShow << kRunShowShift));
    EXPECT_EQ(FileDrop(t, POINT{0, 0}, &dropped), 1);
    r = Report();
    ASSERT_TRUE(r.ran) << c.tmpl;
    EXPECT_EQ(r.tail, c.tail);
    EXPECT_EQ(r.show, c.show) << c.tmpl;
  }
}

TEST_F(LaunchTest, WorkingDirectoryUnlessNoChdir) {
  std::string prog = PlaceProbe("BIN\\PROBE.EXE");
  std::string work = temp_ / "WORK", other = temp_ / "OTHER";
  CreateDirectoryA(work.c_str(), nullptr);
  CreateDirectoryA(other.c_str(), nullptr);
  Tool t = UserTool(prog, "");
  t.directory = work;
  // The current directory is moved to OTHER first, so the probe can only report WORK if the launch
  // entered the tool's directory.
  SetCurrentDirectoryA(other.c_str());
  FileDrop(t, POINT{0, 0}, nullptr);
  ProbeReport r = Report();
  ASSERT_TRUE(r.ran);
  EXPECT_TRUE(SameText(r.directory, work)) << r.directory;

  SetCurrentDirectoryA(other.c_str());
  // With kNoChdir the program inherits the test's current directory, OTHER, and the tool's
  // directory is not entered.
  t.kind = static_cast<std::uint16_t>(t.kind | kNoChdir);
  FileDrop(t, POINT{0, 0}, nullptr);
  r = Report();
  ASSERT_TRUE(r.ran);
  EXPECT_TRUE(SameText(r.directory, other)) << r.directory;
}

TEST_F(LaunchTest, ThePromptAsksWithTheProgramPath) {
  std::string prog = PlaceProbe("BIN\\ASK.EXE");
  Tool t = UserTool(prog, "-a ??");
  {
    BoxAnswerer answer({"Ignore"});
    FileDrop(t, POINT{0, 0}, nullptr);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("Supply Options to Command:"), std::string::npos);
    EXPECT_NE(seen[0].text.find(prog), std::string::npos) << seen[0].text;
  }
  ProbeReport r = Report();
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.tail, "-a ");

  // A user who types an answer and presses OK.
  std::thread user([] {
    HWND box = WaitForBox(GetCurrentProcessId(), 10000);
    if (!box) return;
    Sleep(50);
    SetDlgItemTextA(box, 371, "typed words");
    PressButton(box, "OK");
  });
  Tool dropped = UserTool("C:\\A.TXT", "");
  FileDrop(t, POINT{0, 0}, &dropped);
  // Joined before the report is read, so the thread never outlives the test.
  user.join();
  r = Report();
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.tail, "-a typed words");  // the answer stands for the dropped file
}

TEST_F(LaunchTest, DocumentsRunTheirAssociatedProgramWithTheirPathAlone) {
  std::string writer = PlaceProbe("APPS\\WRITE.EXE");
  // The [extensions] entry maps .wri to WRITE.EXE. The document's path alone becomes the tail, and
  // the tool's own "-ignored %0" is dropped.
  WritePrivateProfileStringA("extensions", "wri", (writer + " ^.wri").c_str(), ini_.c_str());
  std::string letter = temp_ / "LETTER.WRI";
  WriteFileText(letter, "text");
  Tool t = UserTool(letter, "-ignored %0");
  FileDrop(t, POINT{0, 0}, nullptr);
  ProbeReport r = Report();
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.tail, letter);

  // No association: message 1033, nothing runs.
  std::string other = temp_ / "NOTE.ZZQ";
  WriteFileText(other, "text");
  {
    BoxAnswerer answer({"OK"});
    // LaunchProgram returns 0 for each failure shown here and 1 when the program starts.
    EXPECT_EQ(LaunchProgram(other, "", "", 0, nullptr), 0);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
    EXPECT_NE(seen[0].text.find("File is not runnable."), std::string::npos) << seen[0].text;
  }
}

// A file type the system knows (registered for the user, as an installer
// does) opens with its program when [extensions] has no entry for it; the
// document keeps its long name, quoted as the command asks.
TEST_F(LaunchTest, DocumentsOfATypeOnlyTheSystemKnowsOpenWithItsProgram) {
  std::string viewer = PlaceProbe("Test Apps\\VIEWER.EXE");
  const char* kType = "Software\\Classes\\.mvtst";
  const char* kClass = "Software\\Classes\\Mavlen.TestDocument";
  // The registered command quotes %1, so the long name with its blank reaches the probe in quotes.
  // The expected tail shows that %* adds nothing.
  std::string command = "\"" + viewer + "\" /view \"%1\" %*";
  // 20 is the length of "Mavlen.TestDocument", 19 characters, plus its terminating null.
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kType, nullptr, REG_SZ, "Mavlen.TestDocument", 20),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(kClass) + "\\shell\\open\\command").c_str(),
                            nullptr, REG_SZ, command.c_str(),
                            static_cast<DWORD>(command.size() + 1)),
            ERROR_SUCCESS);
  std::string document = temp_ / "Quarterly Report.mvtst";
  WriteFileText(document, "text");
  Tool t = UserTool(document, "");
  FileDrop(t, POINT{0, 0}, nullptr);
  ProbeReport r = Report();
  // The keys are deleted before any assertion, so a failing check still removes the registration.
  RegDeleteTreeA(HKEY_CURRENT_USER, kType);
  RegDeleteTreeA(HKEY_CURRENT_USER, kClass);
  ASSERT_TRUE(r.ran) << "the associated program did not start";
  EXPECT_EQ(r.tail, "/view \"" + document + "\"");
}

TEST_F(LaunchTest, BareNamesTryTheRunnableExtensionsInOrder) {
  std::string bin = temp_ / "BIN";
  CreateDirectoryA(bin.c_str(), nullptr);
  PlaceProbe("BIN\\PROG.EXE");
  // PROG.EXE plus empty PIF, BAT and COM files. Each pass deletes the file just found, so the next
  // search must find the next in the order EXE, PIF, BAT, COM.
  for (const char* ext : {".PIF", ".BAT", ".COM"}) WriteFileText(bin + "\\PROG" + ext, "");
  for (const char* want : {"PROG.EXE", "PROG.PIF", "PROG.BAT", "PROG.COM"}) {
    std::string path = bin + "\\prog";
    // SearchWithExtensions rewrites `path` in place with the name found and returns 1, or returns
    // 0 when none exists.
    ASSERT_EQ(SearchWithExtensions(path), 1) << want;
    std::string name = path.substr(path.find_last_of('\\') + 1);
    EXPECT_TRUE(SameText(name, want)) << path;
    // Only the EXE is a real program; the other three are empty, so only it is launched.
    if (std::string(want) == "PROG.EXE") {
      EXPECT_EQ(LaunchProgram(bin + "\\prog", "bare", "", 0, nullptr), 1);
      EXPECT_EQ(Report().tail, "bare");
    }
    // The probe launched above may still be running from PROG.EXE, which
    // keeps the file from being deleted until it ends.
    std::string gone = bin + "\\" + want;
    // Retries the delete for up to 10 seconds (200 × 50 ms) while the probe still holds the file.
    for (int i = 0; i < 200 && !DeleteFileA(gone.c_str()); ++i) Sleep(50);
    ASSERT_EQ(GetFileAttributesA(gone.c_str()), INVALID_FILE_ATTRIBUTES) << gone;
  }
  std::string none = bin + "\\prog";
  EXPECT_EQ(SearchWithExtensions(none), 0);
}

TEST_F(LaunchTest, EveryFailureIsReportedOnce) {
  std::string bad = temp_ / "BAD.EXE";
  WriteFileText(bad, "this is not a program");
  struct Case {
    std::string program;
    const char* caption;
    std::string text;
  } cases[] = {
      {"", "Mavlen - Error", "No program to run."},
      {temp_ / "GONE.EXE", "Mavlen - Error", "There is no program " + (temp_ / "GONE.EXE")},
      {temp_ / "GONE", "Mavlen - Error", "File is not runnable."},
      {bad, "Mavlen - Error", "Unable to run program."},
  };
  // The cases are: an empty program, a missing .EXE, a missing name with no extension (its
  // extension search fails, so it is "not runnable"), and a file that is not a program. Each must
  // give exactly one box.
  for (const Case& c : cases) {
    // A fresh answerer for each case, so each count of boxes covers that launch alone.
    BoxAnswerer answer({"OK"});
    EXPECT_EQ(LaunchProgram(c.program, "", "", 0, nullptr), 0) << c.program;
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 1u) << c.program;
    EXPECT_EQ(seen[0].caption, c.caption);
    EXPECT_NE(seen[0].text.find(c.text), std::string::npos) << seen[0].text;
  }
}

TEST_F(LaunchTest, ChangingToAMissingDriveShows909) {
  BoxAnswerer answer({"OK"});
  // The test relies on no drive Q: existing, so entering Q:\X fails with one box.
  EXPECT_EQ(EnterDir("Q:\\X"), 0);
  std::vector<BoxSeen> seen = answer.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen - Error");
  EXPECT_NE(seen[0].text.find("Change directory to 'Q:\\X' failed."), std::string::npos)
      << seen[0].text;
  // A working directory that cannot be entered stops the launch.
  std::string prog = PlaceProbe("BIN\\P.EXE");
  BoxAnswerer again({"OK"});
  EXPECT_EQ(LaunchProgram(prog, "", "Q:\\X", 0, nullptr), 0);
  EXPECT_EQ(again.Seen().size(), 1u);
  // Half a second is enough to show that the probe never ran after the failed change of directory.
  EXPECT_FALSE(Report(500).ran);
}

// Polls for up to 5 seconds (250 × 20 ms) for the probe's "MavlenProbe" window. Returns an
// all-zero rectangle if it never appears.
RECT WindowOfProbe() {
  RECT r{};
  HWND w = nullptr;
  for (int i = 0; i < 250 && !(w = FindWindowA("MavlenProbe", nullptr)); ++i) Sleep(20);
  if (w) GetWindowRect(w, &r);
  return r;
}

void CloseProbe() {
  HWND w = FindWindowA("MavlenProbe", nullptr);
  if (w) PostMessageA(w, WM_CLOSE, 0, 0);
  // Waits for the window to go, so the next launch finds the new probe and not this one.
  for (int i = 0; i < 250 && FindWindowA("MavlenProbe", nullptr); ++i) Sleep(20);
}

TEST_F(LaunchTest, TheRunRectanglePlacesANormalWindowOnly) {
  std::string prog = PlaceProbe("BIN\\WIN.EXE");
  ToolRect rect;
  // The rectangle's edges are inclusive: 209 − 10 + 1 gives a width of 200, and 119 − 20 + 1 gives
  // a height of 100, as checked below.
  rect.left = 10;
  rect.top = 20;
  rect.right = 209;
  rect.bottom = 119;
  ASSERT_EQ(LaunchProgram(prog, "/window", "", 0, &rect), 1);
  RECT r = WindowOfProbe();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  CloseProbe();

  // Show state 2 maximises, so the run rectangle is not applied and the window is zoomed instead.
  ASSERT_EQ(LaunchProgram(prog, "/window", "", 2, &rect), 1);
  r = WindowOfProbe();
  EXPECT_NE(r.right - r.left, 200);
  HWND w = FindWindowA("MavlenProbe", nullptr);
  EXPECT_TRUE(w && IsZoomed(w));
  CloseProbe();
}

}  // namespace
