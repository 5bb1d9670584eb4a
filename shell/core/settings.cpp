/*
 * Reads and writes the shell's settings section, in WIN.INI or in a private INI file set by
 * UseIniFile, and builds the working directories from those settings. Reads go through RawRead
 * with the kAbsent default, which tells a missing key from an empty one. A failed setting write
 * asks the user whether to retry. g_programIcons caches one setting and is reset whenever the
 * source of the settings may have changed.
 */
#include "shell/core/settings.h"

#include <windows.h>

#include <cstdlib>

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "shell/core/errors.h"
#include "shell/core/fileutil.h"
#include "shell/core/inivalue.h"
#include "shell/core/shellstate.h"
#include "shell/resources/resource.h"

namespace {
std::string g_iniFile;  // empty: WIN.INI

// Absent keys are told apart from empty ones by a default no user writes.
constexpr const char* kAbsent =
    "\x01\x02"
    "absent";

// The value is read into a 400-byte buffer, so a longer value comes back cut to what fits; the
// count the call returns sets the string's length.
std::string RawRead(const char* section, const char* key, const char* def) {
  char buffer[400];
  DWORD n = g_iniFile.empty() ? GetProfileStringA(section, key, def, buffer, sizeof buffer)
                              : GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer,
                                                         g_iniFile.c_str());
  return std::string(buffer, n);
}

bool RawWrite(const char* key, const char* value) {
  return g_iniFile.empty()
             ? WriteProfileStringA(ini::kSection, key, value) != 0
             : WritePrivateProfileStringA(ini::kSection, key, value, g_iniFile.c_str()) != 0;
}
}  // namespace

// Asked at every paint of every tool: read once, and again when the
// settings are (ReadFlags) or another settings file is taken.
static int g_programIcons = -1;

// Switching files drops the cached ProgramIcons value, so the next call reads it from the new
// file.
void UseIniFile(const std::string& path) {
  g_iniFile = path;
  g_programIcons = -1;
}

bool LongNamesOn() { return ReadSettingInt(ini::kLongNames, 1) != 0; }
bool EmptyTrashOnExitOn() { return ReadSettingInt(ini::kEmptyTrashOnExit, 1) != 0; }
bool ProgramIconsOn() {
  // -1 means not read yet; once read, the value is kept as 0 or 1.
  if (g_programIcons < 0) g_programIcons = ReadSettingInt(ini::kProgramIcons, 1) != 0 ? 1 : 0;
  return g_programIcons != 0;
}
const std::string& IniFile() { return g_iniFile; }

std::string ReadProfileText(const char* section, const char* key, const char* def) {
  // A private INI file stands in for WIN.INI's [Mavlen]; the platform's own
  // sections it does not hold still come from WIN.INI.
  if (!g_iniFile.empty() && lstrcmpiA(section, ini::kSection) != 0) {
    // The sentinel default shows whether the private file holds the key; only when it does not is
    // WIN.INI asked, with the caller's default.
    std::string v = RawRead(section, key, kAbsent);
    if (v != kAbsent) return v;
    char buffer[400];
    DWORD n = GetProfileStringA(section, key, def, buffer, sizeof buffer);
    return std::string(buffer, n);
  }
  return RawRead(section, key, def);
}

int ReadSettingInt(const char* key, int def) {
  std::string v = RawRead(ini::kSection, key, kAbsent);
  // Only a missing key gives def; a present but empty value still goes to ParseIniInt.
  if (v == kAbsent) return def;
  return ParseIniInt(v);
}

std::string ReadSettingText(const char* key, const char* def, unsigned max) {
  return CopyLimited(RawRead(ini::kSection, key, def), max);
}

bool WriteProfileText(const char* section, const char* key, const std::string& value) {
  return g_iniFile.empty()
             ? WriteProfileStringA(section, key, value.c_str()) != 0
             : WritePrivateProfileStringA(section, key, value.c_str(), g_iniFile.c_str()) != 0;
}

int WriteSetting(const char* key, const std::string& value) {
  // Loops until the write succeeds or the user answers the box with anything but Retry.
  while (!RawWrite(key, value.c_str())) {
    std::string text = LoadTableText(IDS_WININI_WRITE);
    if (MessageBoxA(nullptr, text.c_str(), kAppName, MB_ICONHAND | MB_RETRYCANCEL) != IDRETRY)
      return 0;
  }
  return 1;
}

int WriteFlags() { return WriteSetting(ini::kFlags, FormatText("%u", g_shell.settings)); }

unsigned ReadFlags() {
  g_programIcons = -1;
  // Only the low 16 bits are kept, and the cached ProgramIcons value is dropped so that it is read
  // again.
  g_shell.settings = static_cast<unsigned>(ReadSettingInt(ini::kFlags, 0)) & 0xFFFFu;
  return g_shell.settings;
}

void ReadToolSizes() {
  g_shell.toolSize = ReadSettingInt(ini::kToolSize, 0);
  g_shell.toolExtraSize = ReadSettingInt(ini::kToolExtraSize, 0);
  // Both values fall back together: a tool size of 6, or any extra size below 0, gives 32 and 0.
  if (g_shell.toolSize < 8 || g_shell.toolExtraSize < 0) {
    g_shell.toolSize = 32;
    g_shell.toolExtraSize = 0;
  }
}

void GetShellDirs(std::string* shellDir, std::string* helpProg, std::string* noteProg,
                  std::string* imageDir, std::string* trashDir, std::string* helpDir,
                  std::string* notesDir, std::string* toolDir) {
  // The shell directory is read only when some directory is asked for; the two programs do not
  // depend on it.
  if (shellDir || imageDir || trashDir || helpDir || notesDir || toolDir) {
    std::string shell = ReadSettingText(ini::kMavlenDir, ini::kDefaultMavlenDir, ini::kPathMax);
    if (shellDir) {
      *shellDir = shell;
      MakeDirectoryPath(shell);
    }
    struct Sub {
      std::string* out;
      const char* key;
      const char* sub;
    } subs[] = {{imageDir, ini::kImageDir, ini::kImagesSub},
                {trashDir, ini::kTrashDir, ini::kTrashSub},
                {helpDir, ini::kHelpDir, ini::kHelpSub},
                {notesDir, ini::kNotesDir, ini::kNotesSub},
                {toolDir, ini::kToolDir, ini::kToolsSub}};
    for (const Sub& s : subs) {
      if (!s.out) continue;
      // The default is the shell directory joined with the subfolder, so a key that is not set
      // follows the shell directory.
      std::string def = CopyLimited(JoinShellSubdir(shell, s.sub), ini::kPathMax);
      *s.out = ReadSettingText(s.key, def.c_str(), ini::kPathMax);
      MakeDirectoryPath(*s.out);
    }
  }
  if (helpProg) *helpProg = ReadSettingText(ini::kHelpProg, ini::kDefaultProg, ini::kPathMax);
  if (noteProg) *noteProg = ReadSettingText(ini::kNoteProg, ini::kDefaultProg, ini::kPathMax);
}

// Each wrapper points only argument slot pos at its local string, so GetShellDirs fills and
// creates just that one directory; slots follow the argument order, 0 for the shell directory
// through 7 for the tool directory.
#define ONE_DIR(fn, pos)                                          \
  std::string fn() {                                              \
    std::string d;                                                \
    std::string* a[8] = {};                                       \
    a[pos] = &d;                                                  \
    GetShellDirs(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); \
    return d;                                                     \
  }
ONE_DIR(GetShellDir, 0)
ONE_DIR(GetImageDir, 3)
ONE_DIR(GetTrashDir, 4)
ONE_DIR(GetHelpDir, 5)
ONE_DIR(GetNotesDir, 6)
ONE_DIR(GetToolDir, 7)
#undef ONE_DIR
