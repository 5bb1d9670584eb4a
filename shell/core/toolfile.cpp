#include "shell/core/toolfile.h"

#include <vector>

#include "common/inikeys.h"
#include "common/winraii.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/images.h"
#include "shell/core/launch.h"
#include "shell/core/maketool.h"
#include "shell/core/placement.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/textfmt.h"
#include "shell/core/toolload.h"
#include "shell/core/toolversion.h"
#include "shell/core/toolwnd.h"
#include "shell/import/importdlg.h"
#include "shell/resources/resource.h"

namespace {

constexpr const char* kToolFile = "mavlen.tul";
constexpr const char* kBackupFile = "mavlen_.tul";
// The new file is written under this name and then renamed; it matches
// none of the names the loader looks for.
constexpr const char* kNewFile = "mavlen$.tmp";
constexpr const char* kOlderToolFiles = "mavlen.tu?";
constexpr const char* kIconKey = "Icon%d";

constexpr const char* kTextCannotOpen = "Cannot open tool file %s";
constexpr const char* kTextCannotSave = "Cannot save tools...";

class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(HANDLE f) : f_(f) {}
  int Next() override {
    if (pos_ == end_) {
      DWORD n = 0;
      if (!ReadFile(f_, buffer_, sizeof buffer_, &n, nullptr) || n == 0) return -1;
      pos_ = 0;
      end_ = n;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
  }

 private:
  HANDLE f_;
  char buffer_[4096];
  DWORD pos_ = 0, end_ = 0;
};

HANDLE OpenForReading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// An older installation's tool file in the current directory: the first
// name that "mavlen.tu?" matches.
HANDLE OpenOlderToolFile() {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(kOlderToolFiles, &fd);
  if (find == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  HANDLE f = INVALID_HANDLE_VALUE;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) f = OpenForReading(fd.cFileName);
  } while (f == INVALID_HANDLE_VALUE && FindNextFileA(find, &fd));
  FindClose(find);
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
  return CreateTool(instance, l.program.c_str(), l.name.c_str(), l.directory.c_str(),
                    l.arguments.c_str(), l.kind, l.display, l.desk, l.x, l.y, l.left, l.right,
                    l.top, l.bottom, l.parentDesk, l.image.c_str(), l.notesFile.c_str(),
                    l.notesProgram.c_str(), l.helpFile.c_str(), l.helpProgram.c_str());
}

// The view settings a new Tree tool's companion windows start with: the
// mark "A", then Short view, by name and the companion bit, each with bit 7
// set, then all files.
std::string MakeDefaultTreeSettings() { return std::string("A\x81\x81\x81*.*"); }

ToolLine BasicToolLine(int type) {
  ToolLine l;
  l.name =
      CopyLimited(LoadTableText(static_cast<unsigned>(IDS_BASIC_PICTURES + type)), kMaxToolName);
  if (!l.name.empty() && FileExists(ImagePath(l.name))) l.image = l.name;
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
      ReportError(nullptr, 0, kMsgDosError);
      return 0;
    }
  }
  if (!FlushFileBuffers(file)) {
    KeepPlatformError();
    ReportError(nullptr, 0, kMsgDosError);
    return 0;
  }
  return 1;
}

int PutInPlace(const std::string& dir) {
  std::string path = dir + "\\" + kToolFile, backup = dir + "\\" + kBackupFile;
  // The old file stays whole until the new one replaces it; its copy is
  // the backup.
  if (FileExists(path)) {
    DeleteFileA(backup.c_str());
    CopyFileA(path.c_str(), backup.c_str(), FALSE);
  }
  if (MoveFileExA((dir + "\\" + kNewFile).c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 1;
  KeepPlatformError();
  ReportError(nullptr, 0, kMsgDosError);
  return 0;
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

int LoadTools(HINSTANCE instance) {
  std::vector<ToolLine> lines;
  if (CheckVersion() == 1) lines = StoredToolLines();
  ToolLoadRoutines routines;
  routines.create = [instance](const ToolLine& l) { return CreateFromLine(instance, l); };
  routines.made = [](ToolHandle h) {
    Tool* t = LockTool(h);
    if (t && (t->kind & kRunOnStartup)) RunTool(h, nullptr, POINT{0, 0});
  };
  routines.basicTool = BasicToolLine;
  ToolLoadResult r = LoadToolLines(lines, routines);
  if (r.basicMade > 0 || r.moved > 0) SetState(kModified);
  // Saved on a larger screen, or with a monitor that is gone since.
  KeepAllToolsOnScreen();
  if (!r.userTool) OfferGroupImport();
  return 1;
}

int SaveTools() { return SaveToolsThrough(WriteAll); }

int SaveToolsThrough(const ToolFileWrite& write) {
  WaitCursor wait;
  std::string dir = GetToolDir();
  if (!EnterDir(dir)) return 0;
  std::vector<std::string> lines = ToolFileLines(ImageNameOfTool);
  std::string newFile = dir + "\\" + kNewFile;
  for (;;) {
    File f(CreateFileA(newFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) {
      std::string caption = FormatText("%s - Error", kAppName);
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
