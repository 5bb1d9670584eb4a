#include "shell/core/launch.h"

#include <algorithm>
#include <vector>

#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/cmdtail.h"
#include "shell/core/drives.h"
#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/resources/resource.h"

namespace {

// How long a launch with a run rectangle waits for the new program to make
// its window and settle.
constexpr DWORD kWindowWaitMs = 10000;

void ErrorBox(unsigned textId, const std::string& insert) {
  std::string text = FormatText(LoadTableText(textId), insert);
  MessageBeep(0);
  std::string caption = FormatText("%s - Error", kAppName);
  MessageBoxA(g_shell.mainWindow, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
}

std::string ArgListPrompt(const std::string& label) {
  std::string answer = label;  // the dialog reads the label and leaves the answer
  HINSTANCE inst = g_shell.instance ? g_shell.instance : GetModuleHandleA(nullptr);
  if (DialogBoxParamA(inst, "ARGLIST", g_shell.mainWindow, ARGDLGPROC,
                      reinterpret_cast<LPARAM>(&answer)) <= 0)
    answer.clear();
  return answer;
}

std::string Upper(std::string s) {
  if (!s.empty()) CharUpperBuffA(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

// The command line of a started program: its path, quoted when it holds a
// blank so that the path stays one word, then the tail.
std::string CommandLineOf(const std::string& program, const std::string& tail) {
  std::string line =
      program.find_first_of(" \t") == std::string::npos ? program : "\"" + program + "\"";
  if (!tail.empty()) line += " " + tail;
  return line;
}

}  // namespace

KeepCurrentDir::KeepCurrentDir() {
  char buffer[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (n > 0 && n < sizeof buffer) kept_.assign(buffer, n);
}

KeepCurrentDir::~KeepCurrentDir() {
  if (!kept_.empty()) SetCurrentDirectoryA(kept_.c_str());
}

int EnterDir(const std::string& path) {
  bool ok = !path.empty();
  if (ok && path.size() >= 2 && path[1] == ':') {
    // Selecting a drive makes its own current directory current, as DOS did.
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    char drive[3] = {letter, ':', '\0'};
    ok = SetCurrentDirectoryA(drive) != 0;
  }
  if (ok) ok = path.size() == 2 && path[1] == ':' ? true : SetCurrentDirectoryA(path.c_str()) != 0;
  if (ok) return 1;
  ErrorBox(IDS_CHDIR_FAILED, path);
  return 0;
}

int FindOnSearchPath(const std::string& name, std::string& found) {
  char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  GetSystemDirectoryA(system, sizeof system);
  std::string searchPath = std::string(".;") + windows + ";" + system;
  DWORD n = GetEnvironmentVariableA("PATH", nullptr, 0);
  if (n > 0) {
    std::string path(n, '\0');
    n = GetEnvironmentVariableA("PATH", &path[0], n);
    path.resize(n);
    searchPath += ";" + path;
  }
  char buffer[MAX_PATH];
  DWORD got =
      SearchPathA(searchPath.c_str(), name.c_str(), nullptr, sizeof buffer, buffer, nullptr);
  if (got == 0 || got >= sizeof buffer) return 0;
  if (!IsFilePath(buffer)) return 0;
  found.assign(buffer, got);
  return 1;
}

int SearchWithExtensions(std::string& path) {
  for (const char* ext : kRunnableExtensions) {
    std::string candidate = Upper(FormatText("%s%s", path, ext));
    EnsureReadyDrive();
    std::string found;
    if (FindOnSearchPath(candidate, found)) {
      path = CopyLimited(found, kCommandTextMax - 1);
      return 1;
    }
  }
  return 0;
}

namespace {

// A text value of the classes the user sees: the user's own first, then the
// machine's, as the system merges them.
std::string ClassText(const std::string& key, const char* value) {
  static const char* const kRoots[] = {"Software\\Classes\\", ""};
  for (int i = 0; i < 2; ++i) {
    HKEY root = i == 0 ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT;
    std::string path = kRoots[i] + key;
    char text[2048];
    DWORD size = sizeof text;
    if (RegGetValueA(root, path.c_str(), value, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, text, &size) == ERROR_SUCCESS &&
        text[0])
      return text;
  }
  return {};
}

}  // namespace

std::string SystemOpenCommand(const std::string& ext) {
  if (ext.size() < 2 || ext[0] != '.') return {};
  std::string type = ClassText(ext, nullptr);
  if (type.empty()) return {};
  // The type's own default verb, else "open".
  std::string verb = ClassText(type + "\\shell", nullptr);
  if (verb.empty()) verb = "open";
  std::string command = ClassText(type + "\\shell\\" + verb + "\\command", nullptr);
  if (command.empty() && verb != "open") command = ClassText(type + "\\shell\\open\\command", nullptr);
  if (command.empty()) return {};
  char expanded[4096];
  DWORD n = ExpandEnvironmentStringsA(command.c_str(), expanded, sizeof expanded);
  return n > 0 && n <= sizeof expanded ? std::string(expanded) : command;
}

int OpenWithSystemAssociation(const std::string& path, const std::string& ext,
                              std::string& executable, std::string& tail) {
  std::string command = SystemOpenCommand(ext);
  if (command.empty()) {
    ReportError(nullptr, 0, IDS_MSG_NOT_RUNNABLE);
    return 0;
  }
  std::string program, arguments;
  if (!SplitOpenCommand(command, path, program, arguments) || program.size() >= MAX_PATH ||
      arguments.size() > 32000) {
    ReportError(nullptr, 0, IDS_MSG_BAD_EXTENSIONS);
    ReportError(nullptr, 0, IDS_MSG_NOT_RUNNABLE);
    return 0;
  }
  std::string found;
  executable = FindOnSearchPath(program, found) ? found : program;
  tail = arguments;
  return 1;
}

int ResolveProgram(const std::string& path, std::string& executable, std::string& tail) {
  std::string ext;
  if (IsRunnable(path, &ext)) {
    EnsureReadyDrive();
    std::string found;
    if (!FindOnSearchPath(path, found)) {
      ErrorBox(IDS_NO_PROGRAM, path);
      return 0;
    }
    // The loader is handed the file the search found, so that it starts
    // the very program that was looked for.
    executable = found;
    return 1;
  }
  if (ext.empty()) {
    executable = CopyLimited(path, kCommandTextMax);
    if (SearchWithExtensions(executable)) return 1;
    ReportError(nullptr, 0, IDS_MSG_NOT_RUNNABLE);
    return 0;
  }
  std::string value = CopyLimited(ReadProfileText("extensions", ext.substr(1).c_str(), ""), 383);
  if (value.empty()) return OpenWithSystemAssociation(path, ext, executable, tail);
  std::string program;
  if (!AssociatedProgram(value, program)) {
    ReportError(nullptr, 0, IDS_MSG_BAD_EXTENSIONS);
    ReportError(nullptr, 0, IDS_MSG_NOT_RUNNABLE);
    return 0;
  }
  // The associated program is looked for as the loader would look for it.
  std::string found;
  if (FindOnSearchPath(program, found))
    executable = found;
  else if (!IsRunnable(program) && SearchWithExtensions(program))
    executable = program;
  else
    executable = CopyLimited(program, kCommandTextMax);
  tail = CopyLimited(QuotedIfBlank(path), kCommandTextMax);
  return 1;
}

int StartProgram(const std::string& program, const std::string& tail, int show, HANDLE* process) {
  SetLastErrorNumber(0);
  std::string line = CommandLineOf(program, tail);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION pi{};
  // The program's path goes in alone, so that a tail can never change which
  // program runs.
  if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    KeepPlatformError();
    ReportError(nullptr, 0, IDS_MSG_CANNOT_START);
    return 0;
  }
  // Under Wine a program of the host system starts with no process handle,
  // and the thread handle is then left as it was found: not ours to close.
  if (!pi.hProcess) {
    if (process) *process = nullptr;
    return 1;
  }
  CloseHandle(pi.hThread);
  if (process)
    *process = pi.hProcess;
  else
    CloseHandle(pi.hProcess);
  return 1;
}

BOOL CALLBACK WHOISTHERE(HWND window, LPARAM census) {
  auto* c = reinterpret_cast<WindowCensus*>(census);
  if (!c) return FALSE;
  if (c->recording) {
    c->before.push_back(window);
    return TRUE;
  }
  if (std::find(c->before.begin(), c->before.end(), window) != c->before.end()) return TRUE;
  LONG style = GetWindowLongA(window, GWL_STYLE);
  if (style & (WS_CHILD | WS_POPUP)) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (c->processId && pid != c->processId) return TRUE;
  c->found = window;
  return FALSE;
}

void PlaceLaunchedWindow(HWND window, const ToolRect* r, int show) {
  if (!r || r->left == -1 || !window || !IsWindow(window)) return;
  if (show != SW_SHOWNORMAL && show != SW_SHOWMINIMIZED) return;
  if (IsZoomed(window)) return;
  if (GetWindowLongA(window, GWL_STYLE) & (WS_CHILD | WS_POPUP)) return;
  RunPlace p = PlaceOfRunRect(r->left, r->top, r->right, r->bottom);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (IsIconic(window)) flags |= SWP_NOSIZE;
  SetWindowPos(window, nullptr, p.x, p.y, p.width, p.height, flags);
}

int LaunchProgram(const std::string& program, const std::string& arguments,
                  const std::string& directory, int runShow, const ToolRect* runRect) {
  if (program.empty()) {
    ReportError(nullptr, 0, IDS_MSG_NO_PROGRAM);
    return 0;
  }
  std::string executable, tail;
  if (!ResolveProgram(program, executable, tail)) return 0;
  if (tail.empty()) tail = CopyLimited(arguments, kCommandTextMax);
  KeepCurrentDir keep;  // the working directory is the program's, not ours
  if (!directory.empty() && !EnterDir(directory)) return 0;
  int show = ShowCommandFor(runShow);
  bool place = runRect && runRect->left != -1;
  WindowCensus census;
  if (place) EnumWindows(WHOISTHERE, reinterpret_cast<LPARAM>(&census));
  HANDLE started = nullptr;
  int ok = StartProgram(executable, tail, show, place ? &started : nullptr);
  File process(started);
  if (place && ok) {
    // The loader of old returned once the program had made its window;
    // here the program runs on its own, so wait until it is ready for
    // input before looking for its window.
    census.processId = GetProcessId(process.get());
    WaitForInputIdle(process.get(), kWindowWaitMs);
    census.recording = false;
    EnumWindows(WHOISTHERE, reinterpret_cast<LPARAM>(&census));
    PlaceLaunchedWindow(census.found, runRect, show);
  }
  return ok;
}

std::string BuildCommandTail(const std::string& program, const std::string& argTemplate,
                             bool hasDropped, const std::string& dropped,
                             const std::string& label) {
  return ExpandArguments(program, argTemplate, hasDropped, dropped, label, ArgListPrompt);
}

INT_PTR CALLBACK ARGDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lp);
      auto* answer = reinterpret_cast<std::string*>(lp);
      SendDlgItemMessageA(dialog, IDC_ARG_EDIT, EM_LIMITTEXT, 80, 0);
      SetDlgItemTextA(dialog, IDC_ARG_LABEL, answer ? answer->c_str() : "");
      return TRUE;
    }
    case WM_COMMAND: {
      auto* answer = reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER));
      WORD id = LOWORD(wp);
      if (id != IDOK && id != IDCANCEL) return FALSE;
      // The answer is cut to a path's length whatever the field took.
      if (answer) *answer = id == IDOK ? DialogText(dialog, IDC_ARG_EDIT, 78) : std::string();
      EndDialog(dialog, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

// The File tool's DropHandler: the target's program with its template, the
// dropped tool's program being the dropped file.
int FileDrop(Tool& target, POINT, Tool* dropped) {
  if (!IsType(target, ToolType::File)) {
    ReportError(nullptr, 0, IDS_MSG_CANNOT_RUN_TOOL);
    return 1;
  }
  // Copies first: the argument prompt runs a message loop, during which the
  // tools may change.
  std::string program = target.program;
  std::string directory = (target.kind & kNoChdir) ? std::string() : target.directory;
  std::string argTemplate = target.arguments;
  ToolRect rect = target.runRect;
  int runShow = static_cast<int>(RunShowOf(target));
  std::string droppedFile = dropped ? dropped->program : std::string();
  std::string arguments =
      BuildCommandTail(program, argTemplate, dropped != nullptr, droppedFile, program);
  LaunchProgram(program, arguments, directory, runShow, &rect);
  return 1;
}
