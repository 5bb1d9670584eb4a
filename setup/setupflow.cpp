// SETUP_QX's question flow. Model file: every key, text, file and program
// start goes through SetupConsole and SetupSystem.
#include "setup/setupflow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "setup/initext.h"

// The order of this table is relied on elsewhere: CheckFiles fills found[] by the same index, and
// IconLibrary picks the two icon library archives by their positions 10 and 11, so an entry added
// before them shifts both.
const SetupEntry setupFiles[12] = {
    {"MAVLEN.EXE", true, true, "- The Mavlen program."},
    {"QXLIB.EXE", true, true, "\t- Mavlen library."},
    {"GLYPHO.EXE", true, false, "- Mavlen Glypho program."},
    {"SETUP_QX.EXE", true, false, "- Mavlen setup program."},
    {"QX_READ.ME", true, false, "- Basic instructions."},
    {"MAVLEN.MAN", true, false, "- Manual."},
    {"MAVLEN.INT", true, false, "- Online Mavlen Introduction."},
    {"CHANGES.TXT", true, false, "- List of changes."},
    {"NOTES.TXT", true, false, "\t- Sample notes."},
    {"MAVLEN.GRP", true, false, "- Group for the Program Manager."},
    {"QXF_16.EXE", false, false, "- Windows 3.0 16 color icon library."},
    {"QXF_256.EXE", false, false, "- Windows 3.0 256 color icon library."},
};

namespace {

// The texts of the dialogue, in the order they appear.
const char* const kUsage[] = {
    "\b\n",
    "You must specify the directory where Windows is installed\n",
    "followed by the version of Windows (either 2 or 3).\n",
    "Example: SETUP_QX C:\\WINDOWS 3\n\n",
};
const char* const kBanner = "Mavlen Setup Program. [Version 1.8]\n\n";
// Printed twice in a full run: under the banner at the start, and again as the last output of Run.
const char* const kMakerBanner[] = {
    "Mavlen - the tool shell for Windows 3.0\n",
    "Written and supported by the Mavlen developers.\n",
    "Free to copy and to pass on, as long as nothing is changed.\n",
};
// Always printed straight after kMissingAdvice, whose last line breaks off mid-sentence and is
// finished here.
const char* const kSupportLine = "get a complete set, ask the Mavlen developers for one.\n";
const char* const kMissingAdvice[] = {
    "It may be that you are not running this install program\n",
    "from the same directory as the Mavlen files.  Please,\n",
    "be sure that you are and try again.\n",
    "If you are sure you are missing files and would like to\n",
};
const char* const kInstallPlace[] = {
    "\nThe Mavlen program is normally installed in the same directory\n",
    "as Windows is.  If you want to install Mavlen elsewhere, you can\n",
    "but you must make sure that the directory is located on your PATH\n",
    "if you wish to make Mavlen your shell.\n",
    "\n",
};
const char* const kSameDirectory[] = {
    "\n\nSorry. You cannot run Setup in the directory you\n",
    "want to install in. Please run Setup Mavlen from a\n",
    "different directory.\n",
};
const char* const kNoLibraryFile[] = {
    "\nIcon library not installed.  You will have",
    "\nmonochrome icons instead, but you can make",
    "\nyour own color icons with GLYPHO.EXE",
    "\n",
};
const char* const kWrongLibrary[] = {
    "\nIf you see blank icons or icons with garbage, you have",
    "\ninstalled the wrong library.  You will need to replace it",
    "\nwith the correct one, or remove it entirely.  And, remember",
    "\nyou can always make your own with GLYPHO.EXE",
    "\n",
};
const char* const kLibraryLater[] = {
    "\nSetup not installing color image library.",
    "\nIf you want to install the color image library later, be sure",
    "\nthat you know which Windows color mode you are in: 16 or 256 color\n",
    "Then copy either QXF_16.EXE or QXF_256.EXE",
    "\nto your mavlen\\images directory and run it. It will create",
    "\nthe library for you.",
    "\n",
};
const char* const kShellOffer[] = {
    "\nMavlen can be your Windows shell.  It is designed to replace\n",
    "such programs as the Program Manager (PROGMAN.EXE) and the\n",
    "MSDOS Executive (MSDOS.EXE).\n",
};
const char* const kShellQuestion[] = {
    "Mavlen Setup can automatically make Mavlen your shell,\n",
    "or you can do it later by hand.\n",
    "\nDo you want to make Mavlen your shell?\n",
};
const char* const kShellElsewhere[] = {
    "You can make Mavlen your shell later, for you have\n",
    "chosen to put Mavlen into a directory other than\n",
    "the Windows directory.\n\n",
};
// Printed whenever madeShell is still 0 at the end of OfferShell, whether the user declined,
// installed outside the Windows directory, or MakeShell failed.
const char* const kShellByHand[] = {
    "You can make Mavlen your shell yourself by editing the\n",
    "\tSYSTEM.INI\n",
    "file located in your Windows directory with Notepad.\n",
    "Change the line:\n",
    "\tshell=progman.exe\n",
    "to:\n",
    "\t;shell=progman.exe\n",
    "And add line:\n",
    "\tshell=mavlen.exe\n",
    "You must be sure that the Mavlen files:\n",
    "\tmavlen.exe\n",
    "\tqxlib.exe\n",
    "are in the same directory as Windows is\n",
    "or they must be on your path.\n",
};
const char* const kInstalledAsShell[] = {
    "\nMavlen 1.4 is now installed on your system as the shell.\n",
    "Simply re-start Windows to use Mavlen.\n",
};
const char* const kInstalled[] = {
    "\nMavlen 1.4 is now installed on your system.\n",
    "Just click on the Mavlen icon to run it.\n",
    "After you are aquainted with Mavlen 1.4 you might want to\n",
    "make it your shell.\n",
};

// One heap buffer of this size is made for each CopyFileData call.
constexpr std::size_t kCopyBufferSize = 16384;
// Caps both a typed install path and the images directory taken from WIN.INI; ReadPath(144) yields
// min(142, 144 - 2) = 142 characters at most.
constexpr std::size_t kPathMax = 142;
constexpr int kBell = 7;
// The POSIX console turns the terminal's DEL (127) into this code, so both hosts deliver one
// backspace value.
constexpr int kBackspace = 8;

// Ends the run from any depth with its exit code; RunSetup catches it.
struct SetupEnd {
  int code;
};

// Holds Ctrl-C off for as long as it lives.
class BreakHold {
 public:
  // The previous setting is kept rather than assumed false, so holds nest: CopyFileData inside
  // ReplaceSystemIni's hold restores true on return, and Ctrl-C stays held until the outer hold
  // ends.
  explicit BreakHold(SetupConsole& c) : console_(c), previous_(c.IgnoreBreak(true)) {}
  ~BreakHold() { console_.IgnoreBreak(previous_); }
  BreakHold(const BreakHold&) = delete;
  BreakHold& operator=(const BreakHold&) = delete;

 private:
  SetupConsole& console_;
  bool previous_;
};

// Removes a temporary file on every way out, Setup's end included.
class RemoveOnExit {
 public:
  // Remove runs in the destructor even when the file was never created, so a failed Open still
  // passes through here.
  RemoveOnExit(SetupSystem& s, std::string path) : sys_(s), path_(std::move(path)) {}
  ~RemoveOnExit() { sys_.Remove(path_); }
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;

 private:
  SetupSystem& sys_;
  std::string path_;
};

// Run calls the steps in a fixed order and they talk through the fields: CheckFiles fills found
// for IconLibrary, and ChooseInstallDir sets installDir and inWindowsDir for CopyFiles and
// OfferShell.
class Setup {
 public:
  Setup(SetupConsole& c, SetupSystem& s) : con_(c), sys_(s) {}
  int Run(const std::vector<std::string>& args);

 private:
  // Console conventions.
  template <std::size_t N>
  void Print(const char* const (&lines)[N]) {
    for (const char* line : lines) con_.Out(line);
  }
  void Print(const std::string& text) { con_.Out(text); }
  int Key();
  bool AskYesNo();
  void ContinueOrExit();
  std::string ReadPath(std::size_t size);
  void SetupError(bool exit, const char* format, const std::string& name);
  void DiskSpaceError(bool exit);
  bool CopyFileData(SetupFile& from, SetupFile& to);
  int Usage();

  // The steps.
  void Banner();
  void CheckFiles();
  void ChooseInstallDir();
  void CopyFiles();
  void IconLibrary();
  std::optional<std::string> ReadWinIniKey(const std::string& key);
  void OfferShell();
  int MakeShell();
  int ReplaceSystemIni(const std::string& iniPath, const std::string& newPath,
                       const std::string& bakPath);

  SetupConsole& con_;
  SetupSystem& sys_;
  // Kept without a trailing backslash so "%s\\name" never makes a doubled separator.
  std::string windowsDir;
  bool windows3 = false;
  // True only when the user accepted the proposed Windows directory; OfferShell asks about the
  // shell only then.
  bool inWindowsDir = false;
  // 1 when SYSTEM.INI was rewritten or already named mavlen.exe as the shell; picks the closing
  // message in Run.
  int madeShell = 0;
  std::string installDir;
  // Whether each setupFiles entry opened in the current directory during CheckFiles, read back by
  // IconLibrary without opening again.
  bool found[kSetupFileCount] = {};
};

// Every key read of the dialogue goes through here, so Ctrl-C arriving as a key, or the end of
// input, ends Setup with code 1 from any question.
int Setup::Key() {
  int k = con_.GetKey();
  if (k == kKeyCtrlC || k == kKeyEnd) {
    Print("^C\n");
    throw SetupEnd{1};
  }
  return k;
}

// Loops until y, Y, n or N and rings the bell for any other key; an extended key comes as a prefix
// and a second code, and the second is read and dropped so it can never count as an answer.
bool Setup::AskYesNo() {
  Print("[y/n] ");
  for (;;) {
    int k = Key();
    if (k == kKeyExtended || k == kKeyExtended2) {
      Key();
      continue;
    }
    if (k == 'y' || k == 'Y' || k == 'n' || k == 'N') {
      Print("\n");
      return k == 'y' || k == 'Y';
    }
    Print(std::string(1, char(kBell)));
  }
}

// A first "no" only asks again; Setup ends with 1 only on "no" then "yes", while "no" then "no"
// carries on.
void Setup::ContinueOrExit() {
  Print("\nContinue Mavlen Setup? \n");
  if (AskYesNo()) return;
  Print("\nSetup is going to exit. Are you sure? \n");
  if (AskYesNo()) throw SetupEnd{1};
}

// Keys are echoed as typed; Tab and '/' are refused with the bell, as is any key past the limit. A
// trailing backslash is dropped, so "C:\MAVLEN\" comes back as "C:\MAVLEN", and the user confirms
// before the path is returned.
std::string Setup::ReadPath(std::size_t size) {
  const std::size_t most = std::min(kPathMax, size - 2);
  for (;;) {
    std::string path;
    for (;;) {
      int k = Key();
      if (k == kKeyExtended || k == kKeyExtended2) {
        Key();
      } else if (k == '\r' || k == '\n') {
        break;
      } else if (k == kBackspace) {
        if (path.empty()) {
          Print(std::string(1, char(kBell)));
        } else {
          path.pop_back();
          // Moves back, blanks the echoed character and moves back again, so the screen matches
          // the shortened path.
          Print("\b \b");
        }
      } else if (k == '\t' || k == '/' || path.size() >= most) {
        Print(std::string(1, char(kBell)));
      } else {
        path += char(k);
        Print(std::string(1, char(k)));
      }
    }
    if (!path.empty() && path.back() == '\\') path.pop_back();
    Print(FormatText("\nYou entered:\n%s\nIs this correct? ", path));
    if (AskYesNo()) return path;
    Print("\nEnter again:\n");
  }
}

void Setup::SetupError(bool exit, const char* format, const std::string& name) {
  // The reason is taken before anything is printed, so the output below cannot replace it.
  std::string why = sys_.LastError();
  Print(FormatText(format, name));
  // The user sees the formatted message on standard output; the name and the system's reason go to
  // standard error.
  con_.Err(name + ": " + why + "\n");
  if (exit) throw SetupEnd{1};
}

void Setup::DiskSpaceError(bool exit) {
  std::string why = sys_.LastError();
  Print("\nError: Make sure there is enough disk space.\n");
  Print(FormatText("You need about %s to install Mavlen.\n", "150,000 bytes of disk space"));
  con_.Err(why + "\n");
  if (exit) throw SetupEnd{1};
}

// Byte for byte: a SYSTEM.INI may hold a Ctrl-Z, bare line feeds or any
// other byte, and its backup and its rewrite must lose none of them.
bool Setup::CopyFileData(SetupFile& from, SetupFile& to) {
  // Ctrl-C is held off for the whole copy, so no file is left half copied by a break. A Read of 0
  // ends the loop with success; a short Write returns false.
  BreakHold hold(con_);
  std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
  for (;;) {
    std::size_t n = from.Read(buffer.get(), kCopyBufferSize);
    if (n == 0) return true;
    if (to.Write(buffer.get(), n) < n) return false;
  }
}

// Returns 0 even for bad arguments, so a wrong command line does not show as a failed run.
int Setup::Usage() {
  Print(kUsage);
  return 0;
}

void Setup::Banner() {
  Print(kBanner);
  Print(kMakerBanner);
}

int Setup::Run(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  windowsDir = args[0];
  if (!windowsDir.empty() && windowsDir.back() == '\\') windowsDir.pop_back();
  // win.com must open inside the given directory, so "C:\WINDOWS\" is checked as
  // "C:\WINDOWS\win.com".
  if (!sys_.Open(FormatText("%s\\%s", windowsDir, "win.com"), OpenMode::Read)) return Usage();
  // strtol reads the leading digits only: "3x" counts as 3, and "abc" gives 0, which falls to
  // Usage.
  long version = std::strtol(args[1].c_str(), nullptr, 10);
  if (version != 2 && version != 3) return Usage();
  windows3 = version == 3;

  // With -v as the third argument Setup only prints the banner and the file check, and copies
  // nothing.
  if (args.size() >= 3 && args[2] == "-v") {
    Banner();
    CheckFiles();
    return 0;
  }
  Banner();
  Print("Hit Ctrl-C to exit at any time.\n\n");
  Print("Are you ready to install and setup Mavlen?\n");
  // Declining here ends the run with 1 before anything is checked or written.
  if (!AskYesNo()) return 1;
  Print("\n");
  CheckFiles();
  ContinueOrExit();
  ChooseInstallDir();
  CopyFiles();
  if (windows3) IconLibrary();
  OfferShell();
  if (madeShell)
    Print(kInstalledAsShell);
  else
    Print(kInstalled);
  Print("\n");
  Print(kMakerBanner);
  return 0;
}

// The names carry no directory, so the files are looked for where Setup runs. A missing essential
// file ends Setup with 1, but only after the advice is printed.
void Setup::CheckFiles() {
  bool complete = true, mainMissing = false;
  for (std::size_t i = 0; i < kSetupFileCount; ++i) {
    const SetupEntry& e = setupFiles[i];
    found[i] = sys_.Open(e.name, OpenMode::Read) != nullptr;
    if (found[i]) continue;
    Print(FormatText("Missing Mavlen file '%s'\t%s\n", e.name, e.description));
    complete = false;
    if (e.essential) mainMissing = true;
  }
  if (complete) {
    Print("Setup finds that you have a complete set of Mavlen files.\n");
    return;
  }
  if (mainMissing) {
    Print("\nError: The main Mavlen files are missing.\n\n");
  } else {
    Print("\nSome Mavlen files are missing.\n");
    Print("They are not crucial to running Mavlen however.\n");
  }
  Print(kMissingAdvice);
  Print(kSupportLine);
  if (mainMissing) throw SetupEnd{1};
}

void Setup::ChooseInstallDir() {
  inWindowsDir = true;
  installDir = windowsDir;
  Print(kInstallPlace);
  Print(FormatText("\nSetup proposes to install Mavlen in your Windows directory:\n%s\n",
                   installDir));
  Print("Is this ok? ");
  if (AskYesNo()) return;
  Print("\nPlease enter the correct path to install Mavlen:\n");
  // Passing 144 makes the limit the full kPathMax of 142.
  installDir = ReadPath(144);
  inWindowsDir = false;
  // Runs only for a typed path; the Windows directory already exists, since win.com was opened
  // there.
  MakeDirs(sys_, installDir);
}

// Setup copies from its current directory, so copying onto it is refused before any file is
// opened.
void Setup::CopyFiles() {
  // The same directory under another spelling ("c:\mavlen" for
  // "C:\MAVLEN") would have every file truncated while it is read.
  std::string here = sys_.CurrentDir();
  if (here == installDir || sys_.SameDirectory(here, installDir)) {
    Print(kSameDirectory);
    throw SetupEnd{1};
  }
  Print("\n\nCopying Mavlen Files.\n");
  for (const SetupEntry& e : setupFiles) {
    // Entries not marked for copying, such as the icon library archives, stay where they are.
    if (!e.copied) continue;
    std::unique_ptr<SetupFile> from = sys_.Open(e.name, OpenMode::Read);
    if (!from) {
      // A missing essential source ends Setup; a missing optional one is passed over without a
      // word.
      if (e.essential) SetupError(true, "\nError: Could not open file %s\n\n", e.name);
      continue;
    }
    std::string dest = FormatText("%s\\%s", installDir, e.name);
    Print(FormatText("\tCopying %s to %s\n", e.name, dest));
    std::unique_ptr<SetupFile> to = sys_.Open(dest, OpenMode::Create);
    if (!to) {
      SetupError(e.essential, "\nError: Could not create destination file %s\n\n", dest);
      continue;
    }
    // A short copy ends Setup whether or not the file is essential.
    if (!CopyFileData(*from, *to)) DiskSpaceError(true);
  }
}

// Reads all of WIN.INI into memory and leaves the matching to FindWinIniKey; no file, no key or an
// empty value all give nullopt.
std::optional<std::string> Setup::ReadWinIniKey(const std::string& key) {
  std::unique_ptr<SetupFile> f = sys_.Open(FormatText("%s\\win.ini", windowsDir), OpenMode::Read);
  if (!f) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = f->Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return FindWinIniKey(text, key);
}

void Setup::IconLibrary() {
  Print("\n");
  Print("\nSetup needs to know a bit more about your Windows system.");
  Print("\nAre you running Windows in color mode?");
  const SetupEntry* archive = nullptr;
  std::size_t index = 0;
  if (AskYesNo()) {
    Print("\nYou are using either 16 color or 256 color mode.");
    Print("\nDo you know which?");
    if (AskYesNo()) {
      Print("\nAre you using 16 color mode?");
      // A "yes" picks entry 10, the 16 color archive; a "no" picks 11, the 256 color one.
      index = AskYesNo() ? 10 : 11;
      archive = &setupFiles[index];
    }
  }
  if (!archive) {
    Print(kLibraryLater);
    return;
  }
  if (!found[index]) {
    Print("\nSetup cannot find the Mavlen icon library file:");
    Print(FormatText("\n%s", archive->name));
    Print(kNoLibraryFile);
    return;
  }
  Print("\n\nThe images take up about 30kb of disk space.\n\n");
  std::string images;
  // The images directory comes from the image key, else from the Mavlen directory key plus
  // "\IMAGES", else from the fixed default.
  if (auto v = ReadWinIniKey(ini::kImageDir)) {
    images = *v;
  } else if (auto m = ReadWinIniKey(ini::kMavlenDir)) {
    images = *m + "\\IMAGES";
  } else {
    images = "C:\\MAVLEN\\IMAGES";
  }
  if (images.size() > kPathMax) images.resize(kPathMax);
  if (sys_.Kind(images) == PathKind::Directory) {
    Print("Setup sees that you already have Mavlen Images.\n");
    Print("You can decide which images to update during the extraction.\n\n");
  }
  MakeDirs(sys_, images);
  Print("\nSetup will extract a library of Mavlen icon images into:\n");
  Print(FormatText("\t%s\n", images));
  ContinueOrExit();
  // Only shown to the user; the archive is started with its name and one argument, for example
  // "-eC:\MAVLEN\IMAGES".
  std::string command = FormatText("%s -e%s", archive->name, images);
  Print(FormatText("Setup running: %s\n", command));
  // The directory comes from WIN.INI, which anybody may edit: it reaches
  // the archive as its argument and never through a command interpreter.
  if (sys_.Run(archive->name, "-e" + images) != 0)
    SetupError(false, "Failed to unpack images using: %s\n", command);
  else
    Print("The image library is installed.\n");
  // Only "yes" leaves the loop; "no" just asks again.
  do Print("Ready to continue?");
  while (!AskYesNo());
  Print(kWrongLibrary);
}

void Setup::OfferShell() {
  // On Windows 2 the shell is never offered, and the closing ContinueOrExit is skipped too.
  if (!windows3) return;
  Print(kShellOffer);
  if (inWindowsDir) {
    Print(kShellQuestion);
    if (AskYesNo()) madeShell = MakeShell();
  } else {
    Print(kShellElsewhere);
  }
  if (!madeShell) Print(kShellByHand);
  ContinueOrExit();
}

// Returns 1 when the shell now is or already was mavlen.exe, and 0 on any failure or when
// SYSTEM.INI holds no shell= line after [boot].
int Setup::MakeShell() {
  const std::string iniPath = FormatText("%s\\system.ini", windowsDir);
  const std::string newPath = FormatText("%s\\system.new", windowsDir);
  const std::string bakPath = FormatText("%s\\system.bak", windowsDir);

  std::unique_ptr<SetupFile> ini = sys_.Open(iniPath, OpenMode::Read);
  if (!ini) {
    SetupError(false, "\nError: Setup cannot find %s\n\n", iniPath);
    return 0;
  }
  // Declared before the file, so that the file is closed when it goes.
  RemoveOnExit temporary(sys_, newPath);
  std::unique_ptr<SetupFile> out = sys_.Open(newPath, OpenMode::Create);
  if (!out) {
    SetupError(false, "\nError: Setup cannot create temporary file %s\n\n", newPath);
    return 0;
  }
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = ini->Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  // With NoChange edit.text is empty, so the write below writes nothing, counts as written, and
  // the function returns 0.
  BootShellEdit edit = EditBootShell(text);
  if (edit.result == BootShellEdit::AlreadyShell) {
    Print("Ah, you are already using Mavlen as the shell!\n");
    return 1;
  }
  bool written = out->Write(edit.text.data(), edit.text.size()) == edit.text.size();
  // Both files are closed here, before ReplaceSystemIni opens them again.
  ini.reset();
  out.reset();
  if (!written) {
    DiskSpaceError(false);
    return 0;
  }
  if (edit.result == BootShellEdit::NoChange) return 0;
  return ReplaceSystemIni(iniPath, newPath, bakPath);
}

// Works in two phases: first a whole copy of SYSTEM.INI into the backup, in its own block so both
// handles are closed before the rewrite; then the prepared new text copied over SYSTEM.INI.
// system.new is deleted afterwards by MakeShell's RemoveOnExit.
int Setup::ReplaceSystemIni(const std::string& iniPath, const std::string& newPath,
                            const std::string& bakPath) {
  {
    std::unique_ptr<SetupFile> from = sys_.Open(iniPath, OpenMode::ReadWrite);
    if (!from) {
      SetupError(false, "Error opening %s\n", iniPath);
      return 0;
    }
    std::unique_ptr<SetupFile> to = sys_.Open(bakPath, OpenMode::Create);
    if (!to) {
      SetupError(false, "Error opening %s\n", bakPath);
      return 0;
    }
    // This CopyFileData hold nests inside nothing yet, so Ctrl-C comes back once the backup is
    // done.
    if (!CopyFileData(*from, *to)) {
      // Without a whole backup SYSTEM.INI is not touched; a backup cut
      // short would only mislead whoever looks for the old file in it.
      to.reset();
      sys_.Remove(bakPath);
      DiskSpaceError(false);
      return 0;
    }
  }
  // From here until SYSTEM.INI is whole again, Ctrl-C must not leave it
  // half written.
  BreakHold hold(con_);
  std::unique_ptr<SetupFile> from = sys_.Open(newPath, OpenMode::ReadWrite);
  if (!from) {
    SetupError(false, "Error opening %s\n", newPath);
    return 0;
  }
  std::unique_ptr<SetupFile> to = sys_.Open(iniPath, OpenMode::Create);
  if (!to) {
    SetupError(false, "Error opening %s\n", iniPath);
    return 0;
  }
  if (!CopyFileData(*from, *to)) {
    // A full disk: SYSTEM.INI gets its old content back from the backup,
    // which the truncated file has just made room for. Put back whole, it
    // is as if Setup had never touched it, and the user may still make the
    // change by hand; only a SYSTEM.INI left broken ends Setup.
    to.reset();
    from.reset();
    std::unique_ptr<SetupFile> bak = sys_.Open(bakPath, OpenMode::Read);
    // SYSTEM.INI is truncated again only when the backup has opened, so an unreadable backup
    // cannot cost it a second time.
    std::unique_ptr<SetupFile> back = bak ? sys_.Open(iniPath, OpenMode::Create) : nullptr;
    bool restored = back && CopyFileData(*bak, *back);
    if (restored) Print(FormatText("Setup has put the original %s back.\n", iniPath));
    // Setup ends only when the restore failed; a restored file returns 0 and the by-hand advice
    // follows.
    DiskSpaceError(!restored);
    return 0;
  }
  Print(FormatText("Setup has changed your %s file.\n", iniPath));
  Print(FormatText("A copy of the original is in %s.\n", bakPath));
  return 1;
}

}  // namespace

// Returns at once when the path exists as anything. Otherwise each prefix ending before a
// separator is made in turn: "C:\MAVLEN\IMAGES" makes "C:\MAVLEN", then "C:\MAVLEN\IMAGES". The
// MakeDir results are ignored at every level.
void MakeDirs(SetupSystem& system, const std::string& path) {
  PathKind kind = system.Kind(path);
  if (kind != PathKind::None) return;
  auto isSep = [](char c) { return c == '\\' || c == '/'; };
  std::string built;
  std::size_t i = 0;
  if (!path.empty() && isSep(path[0])) {
    built = path.substr(0, 1);
    i = 1;
  } else if (path.size() >= 2 && path[1] == ':') {
    built = path.substr(0, 2);
    i = 2;
    if (i < path.size() && isSep(path[i])) ++i;
    built += '\\';
  }
  for (; i < path.size(); ++i) {
    // Skipped when built ends in a separator, so the root "C:\" or a doubled separator never
    // reaches MakeDir.
    if (isSep(path[i]) && !built.empty() && !isSep(built.back())) system.MakeDir(built);
    built += path[i];
  }
  system.MakeDir(built);
}

// Every early end of the run arrives as a SetupEnd and its code becomes the return value; any
// other exception passes through.
int RunSetup(const std::vector<std::string>& args, SetupConsole& console, SetupSystem& system) {
  Setup setup(console, system);
  try {
    return setup.Run(args);
  } catch (const SetupEnd& end) {
    return end.code;
  }
}
