#include "shell/tools/helptool.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/core/textfmt.h"
#include "shell/core/toolwnd.h"
#include "shell/tools/helpdlg.h"
#include "shell/tools/tooltext.h"

namespace {

constexpr const char* kModule = "help";

// The platform's file search: the current directory, the Windows
// directories, then the path. Wildcards are matched in each place.
bool FindIntro(const char* name, std::string* found) {
  if (std::strchr(name, '?') == nullptr) {
    OFSTRUCT of{};
    of.cBytes = sizeof of;
    if (OpenFile(name, &of, OF_EXIST) == HFILE_ERROR) return false;
    if (found) *found = of.szPathName;
    return true;
  }
  // OpenFile takes no wildcards: look in each place of the search in turn.
  char buffer[MAX_PATH];
  std::vector<std::string> places;
  if (GetCurrentDirectoryA(sizeof buffer, buffer)) places.emplace_back(buffer);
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
  for (std::string dir : places) {
    AppendIfNotLast(dir, "\\");
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + name).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) continue;
    bool file = false;
    // The pattern also matches the shell's own settings file, which is
    // never the introduction.
    do {
      file = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
             lstrcmpiA(fd.cFileName, "MAVLEN.INI") != 0;
    } while (!file && FindNextFileA(h, &fd));
    FindClose(h);
    if (!file) continue;
    if (found) *found = dir + fd.cFileName;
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
  if (plan.findIntro && !FindIntro(kIntroFile, nullptr)) {
    std::string found;
    if (!FindIntro(kIntroPattern, &found)) {
      ReportError(kModule, __LINE__, kMsgNoIntro);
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
