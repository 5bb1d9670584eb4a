#include "shell/tools/helptool.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/core/toolwnd.h"
#include "shell/tools/drops.h"
#include "shell/tools/helpdlg.h"
#include "shell/tools/tooltext.h"

namespace {

constexpr const char* kModule = "help";

// Where the introduction and the general notes are looked for: the current
// directory, the shell directory (where they are installed), the Windows
// directories, then the path.
std::vector<std::string> SearchPlaces() {
  char buffer[MAX_PATH];
  std::vector<std::string> places;
  if (GetCurrentDirectoryA(sizeof buffer, buffer)) places.emplace_back(buffer);
  places.push_back(GetShellDir());
  if (GetWindowsDirectoryA(buffer, sizeof buffer)) places.emplace_back(buffer);
  if (GetSystemDirectoryA(buffer, sizeof buffer)) places.emplace_back(buffer);
  DWORD n = GetEnvironmentVariableA("PATH", nullptr, 0);
  if (n > 0) {
    std::string path(n, '\0');
    path.resize(GetEnvironmentVariableA("PATH", &path[0], n));
    TokenScanner scan(path, ';');
    std::string dir;
    while (scan.Next(dir))
      if (!dir.empty()) places.push_back(dir);
  }
  return places;
}

// The full path of the first file matching the name (wildcards allowed)
// in the search places. The program is handed that path, as it starts in
// a directory of its own choosing.
bool FindTextFile(const char* name, std::string* found) {
  for (std::string dir : SearchPlaces()) {
    AppendIfNotLast(dir, "\\");
    WIN32_FIND_DATAA fd;
    FindHandle h(FindFirstFileA((dir + name).c_str(), &fd));
    if (!h) continue;
    bool file = false;
    // The pattern also matches the shell's own settings file, which is
    // never the introduction.
    do {
      file = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
             lstrcmpiA(fd.cFileName, "MAVLEN.INI") != 0;
    } while (!file && FindNextFileA(h.get(), &fd));
    if (!file) continue;
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA((dir + fd.cFileName).c_str(), sizeof full, full, nullptr);
    *found = n > 0 && n < sizeof full ? std::string(full) : dir + fd.cFileName;
    return true;
  }
  return false;
}

}  // namespace

int OpenToolText(bool help, Tool& self, Tool* dropped) {
  ToolTextSettings s;
  GetShellDirs(nullptr, &s.helpProg, &s.noteProg, nullptr, nullptr, &s.helpDir, &s.notesDir,
               nullptr);
  ToolTextPlan plan = PlanToolText(help, self, dropped, s);
  if (plan.page) {
    ShowHelpPage(plan.page, WindowOf(self));
    return 1;
  }
  std::string found;
  if (plan.findIntro && FindTextFile(kIntroFile, &found)) {
    plan.file = found;
  } else if (plan.findIntro) {
    if (!FindTextFile(kIntroPattern, &found)) {
      ReportError(kModule, __LINE__, IDS_MSG_NO_INTRO);
      return 0;
    }
    plan.file = found;
    // Kept so that later double-clicks open it directly; a path too long
    // for a tool's text is used this once rather than kept cut short.
    if (found.size() <= kMaxToolText) {
      SetToolText(self.helpFile, found);
      MarkModified();
    }
  }
  if (plan.findNotes) {
    // Not there yet: the notes program offers to make it in the shell
    // directory, where it is looked for first next time.
    if (!FindTextFile(kGeneralNotesFile, &found))
      found = JoinShellSubdir(GetShellDir(), kGeneralNotesFile);
    plan.file = found;
  }
  std::string where;
  if (!plan.fallbackProgram.empty() && !FindOnSearchPath(plan.program, where))
    plan.program = plan.fallbackProgram;
  return LaunchProgram(plan.program, plan.file, std::string(), 0, nullptr);
}

int HelpDrop(Tool& target, POINT, Tool* dropped) {
  OpenToolText(true, target, dropped);
  return 1;
}

int NotesDrop(Tool& target, POINT, Tool* dropped) {
  OpenToolText(false, target, dropped);
  return 1;
}
