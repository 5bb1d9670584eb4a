#include "shell/core/toolfile.h"

#include <vector>

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/images.h"
#include "shell/core/launch.h"
#include "shell/core/maketool.h"
#include "shell/core/placement.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolload.h"
#include "shell/core/toolsave.h"
#include "shell/core/toolversion.h"
#include "shell/core/toolwnd.h"
#include "shell/resources/resource.h"

namespace {

constexpr const char* kToolFile = "mavlen.tul";
constexpr const char* kBackupFile = "mavlen_.tul";
// The new file is written under this name and then renamed; it matches
// none of the names the loader looks for.
constexpr const char* kNewFile = "mavlen$.tmp";
// The backup is copied under this name and then renamed, so that the
// backup there is always a whole file.
constexpr const char* kNewBackup = "mavlen_$.tmp";
constexpr const char* kOlderToolFiles = "mavlen.tu?";
constexpr const char* kIconKey = "Icon%d";

constexpr const char* kTextCannotOpen = "Cannot open tool file %s";
constexpr const char* kTextCannotSave = "Cannot save tools...";
constexpr const char* kTextCannotBackUp =
    "Cannot keep the previous tools as %s. The tools are not saved.";
// The counts of unmade lines take "%ld": a plain "%d" is 16 bits wide, and
// a file may hold far more lines than that.
constexpr const char* kTextOverLimit =
    "%ld tools were not made: Mavlen holds %d tools besides its basic tools. They stay in the "
    "tool file and come back at a start with fewer tools.";
constexpr const char* kTextDamaged =
    "%ld lines of the tool file are damaged and were not made into tools. They stay in the tool "
    "file as they are.";

class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(HANDLE f) : f_(f) {}
  std::string_view Fill() override {
    DWORD n = 0;
    if (!ReadFile(f_, buffer_, sizeof buffer_, &n, nullptr)) return {};
    return std::string_view(buffer_, n);
  }

 private:
  HANDLE f_;
  char buffer_[4096];
};

HANDLE OpenForReading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// An older installation's tool file in the current directory: the first
// name that "mavlen.tu?" matches.
HANDLE OpenOlderToolFile() {
  WIN32_FIND_DATAA fd;
  FindHandle find(FindFirstFileA(kOlderToolFiles, &fd));
  if (!find) return INVALID_HANDLE_VALUE;
  HANDLE f = INVALID_HANDLE_VALUE;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) f = OpenForReading(fd.cFileName);
  } while (f == INVALID_HANDLE_VALUE && FindNextFileA(find.get(), &fd));
  return f;
}

// The tools of the oldest installations, kept one a key in WIN.INI.
std::vector<ToolLine> IconKeyLines() {
  std::string text;
  for (int i = 0;; ++i) {
    std::string line =
        ReadSettingText(FormatText(kIconKey, i).c_str(), "", static_cast<unsigned>(kToolLineLimit));
    if (line.empty()) break;
    text += line + "\n";
  }
  StringByteSource source(text);
  return ReadToolLines(source);
}

std::vector<ToolLine> StoredToolLines() {
  HANDLE h = OpenForReading(GetToolDir() + "\\" + kToolFile);
  std::string found;
  if (h == INVALID_HANDLE_VALUE && FindOnSearchPath(kToolFile, found)) h = OpenForReading(found);
  if (h == INVALID_HANDLE_VALUE) h = OpenOlderToolFile();
  File f(h);
  if (!f) return IconKeyLines();
  FileByteSource source(f.get());
  return ReadToolLines(source);
}

ToolHandle CreateFromLine(HINSTANCE instance, const ToolLine& l) {
  return CreateToolUnlimited(
      instance, l.program.c_str(), l.name.c_str(), l.directory.c_str(), l.arguments.c_str(), l.kind,
      l.display, l.desk, l.x, l.y, l.left, l.right, l.top, l.bottom, l.parentDesk, l.image.c_str(),
      l.notesFile.c_str(), l.notesProgram.c_str(), l.helpFile.c_str(), l.helpProgram.c_str());
}

// The view settings a new Tree tool's companion windows start with: the
// mark "A", then Short view, by name and the companion bit, each with bit 7
// set, then all files.
std::string MakeDefaultTreeSettings() { return std::string("A\x81\x81\x81*.*"); }

ToolLine BasicToolLine(int type) {
  ToolLine l;
  l.name =
      CopyLimited(LoadTableText(static_cast<unsigned>(IDS_BASIC_PICTURES + type)), kMaxToolName);
  if (!l.name.empty() && IsFilePath(ImagePath(l.name))) l.image = l.name;
  l.kind = static_cast<std::uint16_t>(type);
  l.display = WithPictureIndex(kNoDirName, type);
  l.desk = kTopDesk;
  l.parentDesk = kTopDesk;
  l.x = l.y = l.left = l.right = l.top = l.bottom = -1;
  ToolType t = static_cast<ToolType>(type);
  if (t == ToolType::Dir || t == ToolType::Copy) l.directory = ".";
  if (t == ToolType::Tree) {
    l.directory = "C:\\";
    l.arguments = MakeDefaultTreeSettings();
  }
  return l;
}

std::string ImageNameOfTool(const Tool& t) {
  return t.picture ? ImageNameOf(static_cast<HBITMAP>(t.picture)) : std::string();
}

bool WriteAll(HANDLE file, const std::string& bytes, std::size_t) {
  DWORD n = 0;
  if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) {
    KeepPlatformError();
    return false;
  }
  return n == bytes.size();
}

int AskRetry(const std::string& text, const char* caption) {
  return MessageBoxA(nullptr, text.c_str(), caption, MB_ICONHAND | MB_RETRYCANCEL) == IDRETRY;
}

// Writes the lines into the new file and puts it in place of the tool file.
// 1 when done; 0 after message 1002.
int WriteToolFile(HANDLE file, const std::vector<std::string>& lines, const ToolFileWrite& write) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!write(file, lines[i] + "\r\n", i)) {
      ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
      return 0;
    }
  }
  if (!FlushFileBuffers(file)) {
    KeepPlatformError();
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
    return 0;
  }
  return 1;
}

bool CopyWhole(const std::string& from, const std::string& to) {
  std::string bytes;
  {
    File in(OpenForReading(from));
    if (!in) return false;
    char buffer[16384];
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(in.get(), buffer, sizeof buffer, &n, nullptr)) return false;
      if (n == 0) break;
      bytes.append(buffer, n);
    }
  }
  File out(CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr));
  if (!out) return false;
  bool ok = WriteAll(out.get(), bytes, 0) && FlushFileBuffers(out.get());
  out.Close();
  return ok;
}

// Keeps the tool file as it is now as the backup. The copy is made beside
// and renamed over the old backup, so a crash or a full disk leaves the old
// backup or the new one, whole. Nothing is done to the tool file.
bool MakeBackup(const std::string& dir) {
  std::string path = dir + "\\" + kToolFile, beside = dir + "\\" + kNewBackup;
  if (!IsFilePath(path)) return true;
  if (CopyWhole(path, beside) && MoveFileExA(beside.c_str(), (dir + "\\" + kBackupFile).c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(beside.c_str());
  return false;
}

int PutInPlace(const std::string& dir) {
  std::string path = dir + "\\" + kToolFile;
  if (MoveFileExA((dir + "\\" + kNewFile).c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 1;
  KeepPlatformError();
  ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
  return 0;
}

// One box for the whole load, however many lines made no tool.
void ReportUnmadeLines(const ToolLoadResult& r) {
  std::string text;
  if (r.overLimit > 0) text = FormatText(kTextOverLimit, r.overLimit, kToolLimit);
  if (r.damaged > 0) {
    if (!text.empty()) text += "\n\n";
    text += FormatText(kTextDamaged, r.damaged);
  }
  if (text.empty()) return;
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBoxA(g_shell.mainWindow, text.c_str(), kAppName, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int CheckVersion() {
  unsigned release = static_cast<unsigned>(ReadSettingInt(ini::kRelease, 0)) & 0xFFFFu;
  unsigned version = static_cast<unsigned>(ReadSettingInt(ini::kVersion, 0)) & 0xFFFFu;
  VersionCheck v = DecideVersion(release, version, ReadSettingInt(ini::kCount, 0));
  int result = 1;
  switch (v.what) {
    case VersionCase::Same: return 1;
    case VersionCase::Fresh: break;
    case VersionCase::Older: {
      std::string text = LoadTableText(IDS_UPDATE_TOOLS);
      MessageBeep(0);
      std::string caption = FormatText("%s - Update Old Tools?", kAppName);
      if (MessageBoxA(g_shell.mainWindow, text.c_str(), caption.c_str(), MB_YESNO) == IDNO) {
        SetState(kKeepOldTools);
        result = -1;
      }
      break;
    }
    case VersionCase::Newer: {
      std::string text = FormatText(LoadTableText(IDS_NEWER_TOOLS), release, version);
      MessageBeep(0);
      MessageBoxA(g_shell.mainWindow, text.c_str(), kAppName, MB_OK);
      SetState(kKeepOldTools);
      break;
    }
  }
  if (!StateIs(kKeepOldTools)) {
    WriteSetting(ini::kRelease, FormatText("%u", kOwnRelease));
    WriteSetting(ini::kVersion, FormatText("%u", kOwnVersion));
  }
  return result;
}

int LoadTools(HINSTANCE instance, bool* userTool) {
  // Left by a save that was cut short: never a tool file, never read.
  for (const char* leftover : {kNewFile, kNewBackup})
    DeleteFileA((GetToolDir() + "\\" + leftover).c_str());
  std::vector<ToolLine> lines;
  if (CheckVersion() == 1) lines = StoredToolLines();
  ToolLoadRoutines routines;
  routines.create = [instance](const ToolLine& l) { return CreateFromLine(instance, l); };
  routines.made = [](ToolHandle h) {
    Tool* t = LockTool(h);
    if (t && (t->kind & kRunOnStartup)) RunTool(h, nullptr, POINT{0, 0});
  };
  routines.basicTool = BasicToolLine;
  // A closed main window ends the shell; what is left of the load stays
  // in the file.
  routines.stop = [] { return !IsWindow(g_shell.mainWindow); };
  ToolLoadResult r = LoadToolLines(lines, routines);
  if (r.stopped) return 1;
  if (r.basicMade > 0 || r.moved > 0) SetState(kModified);
  ReportUnmadeLines(r);
  // Saved on a larger screen, or with a monitor that is gone since.
  KeepAllToolsOnScreen();
  if (userTool) *userTool = r.userTool;
  return 1;
}

int SaveTools() { return SaveToolsThrough(WriteAll); }

int SaveToolsThrough(const ToolFileWrite& write) {
  WaitCursor wait;
  KeepCurrentDir keep;
  std::string dir = GetToolDir();
  if (!EnterDir(dir)) return 0;
  std::vector<std::string> lines = ToolFileLines(ImageNameOfTool);
  std::string newFile = dir + "\\" + kNewFile;
  std::string caption = FormatText("%s - Error", kAppName);
  // The backup first: when it cannot be made the tool file is not touched.
  while (!MakeBackup(dir)) {
    if (!AskRetry(FormatText(kTextCannotBackUp, dir + "\\" + kBackupFile), caption.c_str()))
      return 0;
  }
  for (;;) {
    File f(CreateFileA(newFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) {
      if (AskRetry(FormatText(kTextCannotOpen, dir + "\\" + kToolFile), caption.c_str())) continue;
      return 0;
    }
    int ok = WriteToolFile(f.get(), lines, write);
    f.Close();
    if (ok && PutInPlace(dir)) return 1;
    if (AskRetry(kTextCannotSave, kAppName)) continue;
    DeleteFileA(newFile.c_str());
    return 0;
  }
}
