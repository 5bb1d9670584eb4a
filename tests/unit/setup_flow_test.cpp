// The installer's dialogue, run in-process on a real temporary directory
// with scripted keys: a distribution folder (the current directory while
// Setup runs) and a Windows directory beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "setup/setupflow.h"

namespace fs = std::filesystem;

namespace {

// Replays a key script one byte at a time and collects everything Setup prints, so a test can
// check output word for word.
class ScriptConsole : public SetupConsole {
 public:
  std::string keys, out, err;
  std::size_t next = 0;
  bool ignoring = false;

  int GetKey() override {
    // Once the script is used up every further read gets kKeyEnd; the tests that stop mid-dialogue
    // rely on this to end Setup.
    if (next >= keys.size()) return kKeyEnd;
    // The cast to unsigned char keeps bytes above 127 from coming back negative.
    return static_cast<unsigned char>(keys[next++]);
  }
  void Out(const std::string& t) override { out += t; }
  void Err(const std::string& t) override { err += t; }
  // Returns the earlier state so the caller can put it back after a held section.
  bool IgnoreBreak(bool ignore) override {
    bool was = ignoring;
    ignoring = ignore;
    return was;
  }
};

// Real files; archive runs are recorded, writes made while Ctrl-C could
// end Setup are noted, and the first file of a chosen name created for
// writing can be made to fail as on a full disk.
class TestSystem : public StdSystem {
 public:
  // Keeps the console so a watched file can ask, at each write, whether Ctrl-C is being held off.
  explicit TestSystem(ScriptConsole& c) : console_(c) {}
  std::vector<std::string> runs;
  int runResult = 0;
  // Matched as a suffix of the path, and cleared on the first match, so only one file ever fails.
  std::string fullDiskFile;
  // Names of files written while the console was not ignoring Ctrl-C.
  std::vector<std::string> unheldWrites;

  // Wraps a real file: reads pass straight through, and only writes are watched.
  class Watched : public SetupFile {
   public:
    Watched(std::unique_ptr<SetupFile> f, TestSystem& s, std::string path, bool full)
        : f_(std::move(f)), s_(s), path_(std::move(path)), full_(full) {}
    std::size_t Read(void* b, std::size_t n) override { return f_->Read(b, n); }
    // A write made while Ctrl-C is not held is noted by file name, even when it is then refused as
    // full.
    std::size_t Write(const void* d, std::size_t n) override {
      if (!s_.console_.ignoring) s_.unheldWrites.push_back(path_);
      // A short count with nothing written is how a full disk shows; asked for 100 bytes it
      // reports 50.
      if (full_) return n / 2;
      return f_->Write(d, n);
    }

   private:
    std::unique_ptr<SetupFile> f_;
    TestSystem& s_;
    std::string path_;
    bool full_;
  };

  // A failed real open comes back unchanged, so tests of missing files still see the failure.
  std::unique_ptr<SetupFile> Open(const std::string& path, OpenMode mode) override {
    auto f = StdSystem::Open(path, mode);
    if (!f) return f;
    std::size_t n = fullDiskFile.size();
    // For example ".../windows\system.new" opened with Create and suffix "system.new" is marked
    // full; opened for reading it is not, and an empty suffix never matches.
    bool full = mode == OpenMode::Create && n && path.size() >= n &&
                path.compare(path.size() - n, n, fullDiskFile) == 0;
    if (full) fullDiskFile.clear();
    // When the path has no slash or backslash, find_last_of gives npos and npos + 1 wraps to 0, so
    // the whole path is kept.
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    return std::make_unique<Watched>(std::move(f), *this, name, full);
  }
  // Records the program and argument joined by '|' and returns runResult without starting
  // anything.
  int Run(const std::string& program, const std::string& argument) override {
    runs.push_back(program + "|" + argument);
    return runResult;
  }

 private:
  ScriptConsole& console_;
};

// Binary mode keeps "\r\n" and Ctrl-Z bytes, so files can be compared byte for byte.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
// Makes the parent directories first, so a file can be put anywhere under the test root.
void Spit(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}
// A DOS path to a POSIX directory, as a user of the native program types it.
std::string Dos(const fs::path& p) {
  // For example "/tmp/x/windows" becomes "\tmp\x\windows"; nothing else is changed.
  std::string s = p.string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// Every file that SetUp places in the distribution folder; a test takes one out to make it
// missing.
const char* const kAll[] = {"MAVLEN.EXE", "QXLIB.EXE",  "GLYPHO.EXE", "SETUP_QX.EXE",
                            "QX_READ.ME", "MAVLEN.MAN", "MAVLEN.INT", "CHANGES.TXT",
                            "NOTES.TXT",  "MAVLEN.GRP", "QXF_16.EXE", "QXF_256.EXE"};
const char kBannerText[] =
    "Mavlen Setup Program. [Version 1.8]\n\n"
    "Mavlen - the tool shell for Windows 3.0\n"
    "Written and supported by the Mavlen developers.\n"
    "Free to copy and to pass on, as long as nothing is changed.\n";
// Expected exactly, including the backspace at its start.
const char kUsageText[] =
    "\b\nYou must specify the directory where Windows is installed\n"
    "followed by the version of Windows (either 2 or 3).\n"
    "Example: SETUP_QX C:\\WINDOWS 3\n\n";
// The starting system.ini; a test that reads back exactly this shows that Setup left the file
// alone.
const char kBootIni[] = "[boot]\r\nshell=progman.exe\r\nmouse.drv=mouse.drv\r\n[keyboard]\r\n";

class SetupFlow : public ::testing::Test {
 protected:
  fs::path root, dist, win;
  std::string winDos;
  ScriptConsole con;
  TestSystem sys{con};
  fs::path oldCwd;

  // The process id and the test name keep runs apart, and the directory is cleared first so
  // leftovers from an aborted run do not count.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("setupflow-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    dist = root / "dist";
    win = root / "windows";
    winDos = Dos(win);
    for (const char* name : kAll) Spit(dist / name, std::string("contents of ") + name);
    Spit(win / "win.com", "");
    Spit(win / "system.ini", kBootIni);
    // The old directory is saved before the change so TearDown can go back to it.
    oldCwd = fs::current_path();
    fs::current_path(dist);
  }
  void TearDown() override {
    // Leaves the test root before removing it, since the current directory lies inside it.
    fs::current_path(oldCwd);
    fs::remove_all(root);
  }
  // Resets the script and its position for each call; output is not cleared here, so a test that
  // runs Setup more than once clears con.out itself.
  int Run(std::vector<std::string> args, const std::string& keys) {
    con.keys = keys;
    con.next = 0;
    return RunSetup(args, con, sys);
  }
  // Searches all output gathered since con.out was last cleared.
  bool Says(const std::string& text) const { return con.out.find(text) != std::string::npos; }
};

// No arguments, a missing or wrong version, or a Windows directory that does not exist all print
// only the usage text and return 0.
TEST_F(SetupFlow, WrongCommandLinesGiveTheUsageText) {
  std::vector<std::vector<std::string>> lines = {
      {}, {winDos}, {winDos, "4"}, {winDos, "x"}, {Dos(root / "nowin"), "3"}};
  for (const auto& args : lines) {
    con.out.clear();
    EXPECT_EQ(Run(args, ""), 0);
    EXPECT_EQ(con.out, kUsageText);
  }
}

TEST_F(SetupFlow, CheckOnlyWithAllFiles) {
  // A trailing backslash on the Windows directory is accepted, and the -v check needs no keys and
  // prints nothing but the banner and the verdict.
  EXPECT_EQ(Run({winDos + "\\", "3", "-v"}, ""), 0);
  EXPECT_EQ(con.out, std::string(kBannerText) +
                         "Setup finds that you have a complete set of Mavlen files.\n");
}

// A missing library ends Setup with 1 before the continue question, and nothing is copied.
TEST_F(SetupFlow, MissingEssentialFileEndsTheCheck) {
  fs::remove(dist / "QXLIB.EXE");
  EXPECT_EQ(Run({winDos, "3"}, "y"), 1);
  EXPECT_TRUE(Says("Missing Mavlen file 'QXLIB.EXE'\t\t- Mavlen library.\n"));
  EXPECT_TRUE(
      Says("\nError: The main Mavlen files are missing.\n\n"
           "It may be that you are not running this install program\n"));
  EXPECT_FALSE(Says("Continue Mavlen Setup?"));
  EXPECT_FALSE(fs::exists(win / "MAVLEN.EXE"));
}

// NOTES.TXT is one of the files whose absence Setup lets pass.
TEST_F(SetupFlow, WindowsTwoInstallsIntoTheWindowsDirectoryAndAsksNoMore) {
  fs::remove(dist / "NOTES.TXT");
  // ready, continue after the check, the proposal, the last continue
  EXPECT_EQ(Run({winDos, "2"}, "yyy"), 0);
  EXPECT_TRUE(
      Says("Missing Mavlen file 'NOTES.TXT'\t\t- Sample notes.\n"
           "\nSome Mavlen files are missing.\n"
           "They are not crucial to running Mavlen however.\n"
           "It may be that you are not running this install program\n"));
  EXPECT_TRUE(Says("\nSetup proposes to install Mavlen in your Windows directory:\n" + winDos +
                   "\nIs this ok? [y/n] \n\n\nCopying Mavlen Files.\n\tCopying MAVLEN.EXE to " +
                   winDos + "\\MAVLEN.EXE\n"));
  EXPECT_FALSE(Says("color mode"));
  EXPECT_FALSE(Says("Windows shell"));
  EXPECT_TRUE(
      Says("\nMavlen 1.4 is now installed on your system.\n"
           "Just click on the Mavlen icon to run it.\n"
           "After you are aquainted with Mavlen 1.4 you might want to\n"
           "make it your shell.\n\nMavlen - the tool shell"));
  // The group file is copied while the missing notes file and the colour archive are not; no write
  // happens while Ctrl-C could end Setup, and system.ini is untouched.
  EXPECT_EQ(Slurp(win / "MAVLEN.GRP"), "contents of MAVLEN.GRP");
  EXPECT_FALSE(fs::exists(win / "NOTES.TXT"));
  EXPECT_FALSE(fs::exists(win / "QXF_16.EXE"));
  EXPECT_TRUE(sys.unheldWrites.empty());
  EXPECT_EQ(Slurp(win / "system.ini"), kBootIni);
}

TEST_F(SetupFlow, TypedDirectoryIsCreatedLevelByLevel) {
  fs::path target = root / "apps" / "shell" / "mav";
  std::string typed = Dos(target);
  // A first try is refused; the second is typed with a wrong key taken
  // back, a tab, a slash, an arrow key and a trailing backslash.
  std::string keys =
      "yy"
      "n"
      "\\wrong\r"
      "n" +
      typed.substr(0, 5) + "Q\b" + "\t/" + std::string("\0H", 2) + typed.substr(5) +
      "\\\r"
      "y";
  // The echo shows the taken-back key erased as "\b \b", one bell each for the tab and the slash,
  // and the two-byte arrow key passed over without a sign; the answer shown again drops the
  // trailing backslash.
  EXPECT_EQ(Run({winDos, "2"}, keys), 0);
  EXPECT_TRUE(
      Says("\nPlease enter the correct path to install Mavlen:\n\\wrong\n"
           "You entered:\n\\wrong\nIs this correct? [y/n] \n\nEnter again:\n" +
           typed.substr(0, 5) + "Q\b \b\a\a" + typed.substr(5) + "\\\nYou entered:\n" + typed +
           "\nIs this correct? [y/n] \n"));
  // Every level of the typed path now exists, while the refused "\wrong" was never created.
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Slurp(target / "MAVLEN.EXE"), "contents of MAVLEN.EXE");
  EXPECT_FALSE(fs::exists(root / "wrong"));
}

TEST_F(SetupFlow, RefusesToInstallIntoTheSetupDirectory) {
  // A link to the distribution folder must be refused too, so the check cannot rest on comparing
  // the typed text alone.
  fs::create_directory_symlink(dist, root / "alias");
  for (fs::path typed : {dist, root / "alias"}) {
    con.out.clear();
    EXPECT_EQ(Run({winDos, "2"}, "yyn" + Dos(typed) + "\ry"), 1);
    EXPECT_TRUE(
        Says("\n\nSorry. You cannot run Setup in the directory you\n"
             "want to install in. Please run Setup Mavlen from a\n"
             "different directory.\n"));
    // The refusal returns 1 before anything is copied over the distribution files.
    EXPECT_EQ(Slurp(dist / "MAVLEN.EXE"), "contents of MAVLEN.EXE");
  }
}

TEST_F(SetupFlow, LeavingSetup) {
  // Every script below must leave Setup with 1 and nothing copied.
  const std::string cases[] = {
      "n",                        // not ready
      "yny",                      // after the check: leave, and sure
      "yy\x03",                   // Ctrl-C at the proposal
      "yy",                       // the keys run out at the proposal
      std::string("xqz\0Pn", 6),  // other keys ring the bell, extended ones are passed over
  };
  for (const std::string& keys : cases) {
    con.out.clear();
    EXPECT_EQ(Run({winDos, "3"}, keys), 1) << keys;
    EXPECT_FALSE(fs::exists(win / "MAVLEN.EXE")) << keys;
  }
  // Checks the last case only, since output is cleared on each pass: three bells for x, q and z,
  // silence for the extended key, then the n.
  EXPECT_TRUE(Says("install and setup Mavlen?\n[y/n] \a\a\a\n"));
}

TEST_F(SetupFlow, LeavingAndThenStayingGoesOn) {
  // Saying no to the "are you sure" question takes the dialogue on, and the install completes with
  // 0.
  EXPECT_EQ(Run({winDos, "2"}, "ynnyy"), 0);
  EXPECT_TRUE(Says("\nSetup is going to exit. Are you sure? \n[y/n] \n"));
  EXPECT_TRUE(fs::exists(win / "MAVLEN.EXE"));
}

// Keys to reach the icon library with the proposal accepted.
const std::string kToLibrary = "yyy";

TEST_F(SetupFlow, NotKnowingTheColourModeGivesTheAdvice) {
  // After the library is offered, admitting the colour mode is not known gives the advice and runs
  // no archive.
  EXPECT_EQ(Run({winDos, "3"}, kToLibrary + "yn" + "n" + "y"), 0);
  EXPECT_TRUE(
      Says("\nSetup not installing color image library."
           "\nIf you want to install the color image library later, be sure"
           "\nthat you know which Windows color mode you are in: 16 or 256 color\n"
           "Then copy either QXF_16.EXE or QXF_256.EXE"
           "\nto your mavlen\\images directory and run it. It will create"
           "\nthe library for you.\n"));
  EXPECT_TRUE(sys.runs.empty());
}

TEST_F(SetupFlow, ImagesDirectoryFromWinIni) {
  struct Case {
    std::string winIni, keys, archive, images;
  } cases[] = {
      {"[Mavlen]\r\nMavlenDir=" + Dos(root / "m") + "\r\nImageDir=" + Dos(root / "pics") + "\r\n",
       "yyy", "QXF_16.EXE", Dos(root / "pics")},
      {"[Mavlen]\r\nMavlenDir=" + Dos(root / "m") + "\r\n", "yyn", "QXF_256.EXE",
       Dos(root / "m") + "\\IMAGES"},
  };
  for (const Case& c : cases) {
    con.out.clear();
    sys.runs.clear();
    Spit(win / "win.ini", c.winIni);
    // colour? which? 16? continue; ready?; then no shell change.
    EXPECT_EQ(Run({winDos, "3"}, kToLibrary + c.keys + "y" + "y" + "n" + "y"), 0);
    EXPECT_TRUE(
        Says("\n\nThe images take up about 30kb of disk space.\n\n"
             "\nSetup will extract a library of Mavlen icon images into:\n\t" +
             c.images + "\n"));
    EXPECT_TRUE(Says("Setup running: " + c.archive + " -e" + c.images +
                     "\nThe image library is installed.\nReady to continue?[y/n] \n"));
    EXPECT_EQ(sys.runs, std::vector<std::string>{c.archive + "|-e" + c.images});
    // Run is never carried out, so the directory existing shows Setup made it before the
    // extraction.
    EXPECT_TRUE(fs::is_directory(StdSystem::HostPath(c.images)));
  }
  // A second run finds the directory there already.
  con.out.clear();
  // Repeats the second case, whose images directory now exists.
  EXPECT_EQ(Run({winDos, "3"}, kToLibrary + "yyn" + "y" + "y" + "n" + "y"), 0);
  EXPECT_TRUE(
      Says("Setup sees that you already have Mavlen Images.\n"
           "You can decide which images to update during the extraction.\n\n"));
}

TEST_F(SetupFlow, FailedArchiveIsReportedAndSetupGoesOn) {
  Spit(win / "win.ini", "[Mavlen]\r\nImageDir=" + Dos(root / "pics") + "\r\n");
  // Any result other than 0 from the archive is treated here as a failure.
  sys.runResult = 2;
  // The answer to "Ready to continue?" is asked again until it is yes.
  EXPECT_EQ(Run({winDos, "3"}, kToLibrary + "yyy" + "y" + "nny" + "n" + "y"), 0);
  std::string command = "QXF_16.EXE -e" + Dos(root / "pics");
  EXPECT_TRUE(Says("Setup running: " + command + "\nFailed to unpack images using: " + command +
                   "\nReady to continue?[y/n] \nReady to continue?[y/n] \n"
                   "Ready to continue?[y/n] \n"));
  // The error stream starts with the command followed by ": ".
  EXPECT_EQ(con.err.compare(0, command.size() + 2, command + ": "), 0) << con.err;
  // A failed extraction does not stop the rest of the install.
  EXPECT_TRUE(Says("\nMavlen 1.4 is now installed on your system.\n"));
}

TEST_F(SetupFlow, MissingArchiveIsNotRun) {
  // With 256 colours chosen and that archive gone, Setup says so and runs nothing.
  fs::remove(dist / "QXF_256.EXE");
  EXPECT_EQ(Run({winDos, "3"}, kToLibrary + "yyn" + "n" + "y"), 0);
  EXPECT_TRUE(
      Says("\nSetup cannot find the Mavlen icon library file:\nQXF_256.EXE"
           "\nIcon library not installed.  You will have"));
  EXPECT_TRUE(sys.runs.empty());
}

// Keys to reach the shell question with the proposal accepted and no library.
const std::string kToShell =
    "yyy"
    "n";

// The advice given whenever system.ini is not changed by Setup.
const char kByHand[] =
    "You can make Mavlen your shell yourself by editing the\n\tSYSTEM.INI\n"
    "file located in your Windows directory with Notepad.\n";

TEST_F(SetupFlow, MakesMavlenTheShell) {
  EXPECT_EQ(Run({winDos, "3"}, kToShell + "y" + "y"), 0);
  // The old shell line is kept behind a ';' and the new line follows it; the other lines are
  // untouched.
  EXPECT_EQ(Slurp(win / "system.ini"),
            "[boot]\r\n;shell=progman.exe\r\nshell=mavlen.exe\r\nmouse.drv=mouse.drv\r\n"
            "[keyboard]\r\n");
  // The backup is the original byte for byte, and the temporary file is gone once the swap is
  // done.
  EXPECT_EQ(Slurp(win / "system.bak"), kBootIni);
  EXPECT_FALSE(fs::exists(win / "system.new"));
  EXPECT_TRUE(Says("Setup has changed your " + winDos +
                   "\\system.ini file.\n"
                   "A copy of the original is in " +
                   winDos + "\\system.bak.\n"));
  EXPECT_FALSE(Says(kByHand));
  EXPECT_TRUE(
      Says("\nMavlen 1.4 is now installed on your system as the shell.\n"
           "Simply re-start Windows to use Mavlen.\n"));
  // Only the temporary file is written while Ctrl-C may still end Setup.
  EXPECT_EQ(sys.unheldWrites, std::vector<std::string>{"system.new"});
}

// In each case system.ini is left exactly as it was, with no temporary or backup file: already the
// shell (also in a later section) gives the greeting, while no [boot], no shell line or a capital
// "[Boot]" gives the advice.
TEST_F(SetupFlow, ShellFileCases) {
  struct Case {
    std::string ini;
    bool already;
  } cases[] = {
      {"[boot]\r\nshell=mavlen.exe\r\n", true},
      {"[boot]\r\nshell=progman.exe\r\n[x]\r\nshell=mavlen.exe\r\n", true},
      {"[386Enh]\r\nshell=progman.exe\r\n", false},
      {"[boot]\r\nmouse.drv=x\r\n", false},
      {"[Boot]\r\nshell=progman.exe\r\n", false},
  };
  for (const Case& c : cases) {
    con.out.clear();
    Spit(win / "system.ini", c.ini);
    EXPECT_EQ(Run({winDos, "3"}, kToShell + "y" + "y"), 0);
    EXPECT_EQ(Slurp(win / "system.ini"), c.ini);
    EXPECT_FALSE(fs::exists(win / "system.new"));
    EXPECT_FALSE(fs::exists(win / "system.bak"));
    EXPECT_EQ(Says("Ah, you are already using Mavlen as the shell!\n"), c.already) << c.ini;
    EXPECT_EQ(Says(kByHand), !c.already) << c.ini;
    EXPECT_EQ(Says("installed on your system as the shell."), c.already) << c.ini;
  }
}

TEST_F(SetupFlow, ShellLaterWhenInstalledElsewhere) {
  std::string other = Dos(root / "other");
  // The typed "other" directory differs from the Windows directory, so the shell question is never
  // asked and system.ini stays as it was.
  EXPECT_EQ(Run({winDos, "3"}, "yyn" + other +
                                   "\ry"
                                   "n"
                                   "y"),
            0);
  EXPECT_TRUE(
      Says("MSDOS Executive (MSDOS.EXE).\n"
           "You can make Mavlen your shell later, for you have\n"
           "chosen to put Mavlen into a directory other than\n"
           "the Windows directory.\n\n" +
           std::string(kByHand)));
  EXPECT_FALSE(Says("Do you want to make Mavlen your shell?"));
  EXPECT_EQ(Slurp(win / "system.ini"), kBootIni);
}

TEST_F(SetupFlow, ShellChangeFailuresLeaveSystemIniAlone) {
  fs::remove(win / "system.ini");
  // Without system.ini Setup gives the error and the advice, and does not leave a temporary file
  // behind.
  EXPECT_EQ(Run({winDos, "3"}, kToShell + "y" + "y"), 0);
  EXPECT_TRUE(Says("\nError: Setup cannot find " + winDos + "\\system.ini\n\n" + kByHand));
  EXPECT_FALSE(fs::exists(win / "system.new"));
}

TEST_F(SetupFlow, FullDiskWhileMakingTheNewFile) {
  // The short write hits the temporary file, so the original is never touched.
  sys.fullDiskFile = "system.new";
  EXPECT_EQ(Run({winDos, "3"}, kToShell + "y" + "y"), 0);
  EXPECT_TRUE(
      Says("\nError: Make sure there is enough disk space.\n"
           "You need about 150,000 bytes of disk space to install Mavlen.\n" +
           std::string(kByHand)));
  EXPECT_EQ(Slurp(win / "system.ini"), kBootIni);
  EXPECT_FALSE(fs::exists(win / "system.new"));
}

TEST_F(SetupFlow, FullDiskDuringBackupOrReplacementKeepsSystemIniAndGivesTheWayByHand) {
  // A short write to the backup, then to the new system.ini; each time the original content must
  // survive and the plain install message still closes the run.
  for (const char* full : {"system.bak", "system.ini"}) {
    con.out.clear();
    Spit(win / "system.ini", kBootIni);
    sys.fullDiskFile = full;
    EXPECT_EQ(Run({winDos, "3"}, kToShell + "y" + "y"), 0) << full;
    EXPECT_TRUE(Says("\nError: Make sure there is enough disk space.\n")) << full;
    EXPECT_TRUE(Says(kByHand)) << full;
    EXPECT_EQ(Slurp(win / "system.ini"), kBootIni) << full;
    EXPECT_FALSE(fs::exists(win / "system.new")) << full;
    EXPECT_FALSE(Says("installed on your system as the shell")) << full;
    EXPECT_TRUE(Says("\nMavlen 1.4 is now installed on your system.\n")) << full;
  }
  // Comes from the last pass, where the replacement itself failed and the original was restored.
  EXPECT_TRUE(Says("Setup has put the original " + winDos + "\\system.ini back.\n"));
}

// A Ctrl-Z is a byte like any other: the backup is the old file exactly, and
// the new file differs from it only by the shell line.
TEST_F(SetupFlow, AControlZInSystemIniLosesNothing) {
  // Puts the boot section 6000 bytes past the Ctrl-Z, so the whole file must be read, not only its
  // start.
  const std::string filler(6000, 'f');
  const std::string z = "\x1a";
  struct Case {
    std::string ini, want;
  } cases[] = {
      {"[boot]\r\nshell=progman.exe\r\n" + z + "\r\n[386Enh]\r\ndevice=x\r\n",
       "[boot]\r\n;shell=progman.exe\r\nshell=mavlen.exe\r\n" + z + "\r\n[386Enh]\r\ndevice=x\r\n"},
      {"; " + z + " before the boot section\r\n" + filler +
           "\r\n[boot]\r\nshell=progman.exe\n"
           "[386Enh]\n",
       "; " + z + " before the boot section\r\n" + filler +
           "\r\n[boot]\r\n;shell=progman.exe\nshell=mavlen.exe\r\n[386Enh]\n"},
  };
  for (const Case& c : cases) {
    con.out.clear();
    Spit(win / "system.ini", c.ini);
    // The second case's shell line ends in a bare line feed, which it keeps; the inserted line
    // always gets "\r\n".
    EXPECT_EQ(Run({winDos, "3"}, kToShell + "y" + "y"), 0);
    // Compared whole, with the sizes shown, to keep a failure short.
    std::string bak = Slurp(win / "system.bak"), ini = Slurp(win / "system.ini");
    EXPECT_TRUE(bak == c.ini) << bak.size() << " bytes in the backup, not " << c.ini.size();
    EXPECT_TRUE(ini == c.want) << ini.size() << " bytes in SYSTEM.INI, not " << c.want.size();
    EXPECT_TRUE(Says("Setup has changed your " + winDos + "\\system.ini file.\n"));
  }
}

TEST_F(SetupFlow, FullDiskWhileCopyingEndsSetup) {
  // The first create of GLYPHO.EXE fails, so the copying stops there and Setup returns 1.
  sys.fullDiskFile = "GLYPHO.EXE";
  EXPECT_EQ(Run({winDos, "2"}, "yyy"), 1);
  EXPECT_TRUE(Says("\tCopying GLYPHO.EXE to " + winDos +
                   "\\GLYPHO.EXE\n"
                   "\nError: Make sure there is enough disk space.\n"));
  // SETUP_QX.EXE is not there, showing that the files after the failure were not copied.
  EXPECT_FALSE(fs::exists(win / "SETUP_QX.EXE"));
}

// Uses its own temporary directory, since this test runs outside the fixture.
TEST(SetupMakeDirs, WalksEveryLevel) {
  fs::path root = fs::temp_directory_path() / ("setupdirs-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  ScriptConsole con;
  TestSystem sys(con);
  // Mixed separators and a doubled backslash still give one directory per level.
  MakeDirs(sys, Dos(root / "a" / "b") + "/c\\\\d");
  EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c" / "d"));
  Spit(root / "file", "x");
  // A path naming an existing plain file leaves that file as it is.
  MakeDirs(sys, Dos(root / "file"));
  EXPECT_TRUE(fs::is_regular_file(root / "file"));
  fs::remove_all(root);
}

}  // namespace
