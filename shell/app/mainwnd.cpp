/*
 * Runs the shell's main window from start to finish. RunShell parses the options, decides whether
 * this copy is the Windows shell, registers the classes, creates the main window minimised and
 * posts WM_SHELLSTART, so the tools load from inside the message loop. WM_SHELLDROPS then releases
 * the held registrations for other programs' drags in batches, reposting itself until none are
 * left. System-menu commands, closing, session end and destruction all go through MAVLENWNDPROC,
 * and every way out reaches EndShell. The parts share state through g_shell and the state flags
 * kModified, kClosing and kBlankingHeld.
 */
#include "shell/app/mainwnd.h"

#include <algorithm>
#include <vector>

#include "common/inikeys.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/app/outsidetargets.h"
#include "shell/blanker/blanker.h"
#include "shell/core/cmdline.h"
#include "shell/core/errors.h"
#include "shell/core/labelfont.h"
#include "shell/core/launch.h"
#include "shell/core/outsidedrop.h"
#include "shell/core/placement.h"
#include "shell/core/progress.h"
#include "shell/core/settings.h"
#include "shell/core/toolfind.h"
#include "shell/core/toolfile.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/notify.h"
#include "shell/import/importdlg.h"
#include "shell/resources/resource.h"
#include "shell/tools/drops.h"
#include "shell/tools/helpdlg.h"
#include "shell/tools/sizetool.h"
#include "shell/tools/toolinfo.h"
#include "shell/tools/trash.h"
#include "shell/tree/treewnd.h"

namespace {

// Registrations for other programs' drags made at each turn of the message
// loop after the load: about a frame's worth of work.
constexpr std::size_t kDropsAtOnce = 32;

// Exit Windows is added only in shell mode. Load Tools is added only when the major version that
// GetVersion reports is above 2.
void AppendSystemMenu(HWND w) {
  HMENU menu = GetSystemMenu(w, FALSE);
  if (g_shell.shellMode) AppendMenuA(menu, MF_STRING, IDM_SYS_EXITWINDOWS, "&Exit Windows");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, IDM_SYS_ABOUT, "A&bout...");
  AppendMenuA(menu, MF_STRING, IDM_SYS_ARRANGE, "&Arrange Tools");
  AppendMenuA(menu, MF_STRING, IDM_SYS_SAVETOOLS, "&Save Tools");
  if (LOBYTE(LOWORD(GetVersion())) > 2)
    AppendMenuA(menu, MF_STRING, IDM_SYS_LOADTOOLS, "&Load Tools");
  AppendMenuA(menu, MF_STRING, IDM_SYS_MEMORY, "&Memory Status");
  AppendMenuA(menu, MF_STRING, IDM_SYS_BLANKNOW, "&Blank Now");
}

// Each of the three settings is read with its default and passed through RepairFontSpec before the
// font is made. A failure is reported, and start-up goes on.
void MakeLabelFont(HWND w, const char* sizeKey, int sizeDef, const char* typeKey, int typeDef,
                   const char* colorKey, int colorDef, TextFont& record) {
  FontSpec s = RepairFontSpec(ReadSettingInt(sizeKey, sizeDef), ReadSettingInt(typeKey, typeDef),
                              ReadSettingInt(colorKey, colorDef));
  if (!MakeTextFont(w, s.size, s.face, s.color, record)) ReportError(nullptr, 0, IDS_MSG_NO_FONT);
}

void MakeLabelFonts(HWND w) {
  MakeLabelFont(w, ini::kTFSize, ini::kDefaultTFSize, ini::kTFType, ini::kDefaultTFType,
                ini::kTFColor, ini::kDefaultTFColor, g_shell.nameFont);
  MakeLabelFont(w, ini::kDFSize, ini::kDefaultDFSize, ini::kDFType, ini::kDefaultDFType,
                ini::kDFColor, ini::kDefaultDFColor, g_shell.dirFont);
}

// Nulling the handles lets OnEndSession see that the fonts are gone. It also keeps a second
// EndShell from deleting the same handle twice.
void DeleteLabelFonts() {
  for (TextFont* f : {&g_shell.nameFont, &g_shell.dirFont}) {
    if (f->font) DeleteObject(f->font);
    f->font = nullptr;
  }
}

LRESULT OnCreate(HWND w) {
  AppendSystemMenu(w);
  MakeLabelFonts(w);
  ReadToolSizes();
  ReadFlags();
  std::string dir;
  // All of GetShellDirs's outputs are written into one scratch string, and the values are
  // discarded.
  GetShellDirs(&dir, nullptr, nullptr, &dir, &dir, &dir, &dir, &dir);
  AcceptOutsideDrops(w);
  return 0;
}

// Does nothing outside shell mode, or when ExitWindowsEx cannot be found in user32 at run time.
// After OK, Shutdown saves and cleans up before the logoff is requested.
void ExitWindowsCommand(HWND) {
  if (!g_shell.shellMode) return;
  using ExitFn = BOOL(WINAPI*)(UINT, DWORD);
  HMODULE user = GetModuleHandleA("user32.dll");
  auto exitWindows =
      user
          ? reinterpret_cast<ExitFn>(reinterpret_cast<void*>(GetProcAddress(user, "ExitWindowsEx")))
          : nullptr;
  if (!exitWindows) return;
  std::string text = LoadTableText(IDS_EXIT_WINDOWS);
  if (MessageBoxA(nullptr, text.c_str(), kAppName,
                  MB_SYSTEMMODAL | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
    return;
  Shutdown();
  exitWindows(EWX_LOGOFF, 0);
}

LRESULT OnSysCommand(HWND w, WPARAM wp, LPARAM lp) {
  switch (wp) {
    case IDM_SYS_MEMORY: ShowMemoryStatus(); return 0;
    case IDM_SYS_BLANKNOW: BlankNow(); return 0;
    case IDM_SYS_ABOUT: ShowAbout(); return 0;
    case IDM_SYS_ARRANGE: ArrangeTools(); return 0;
    case IDM_SYS_SAVETOOLS: SaveToolsIfChanged(); return 0;
    case IDM_SYS_LOADTOOLS: AskGroupImport(); return 0;
    case IDM_SYS_EXITWINDOWS: ExitWindowsCommand(w); return 0;
    default: break;
  }
  // WM_SYSCOMMAND keeps its own flags in the low four bits, so they are masked off before
  // comparing with the SC_ codes. Size, move, maximise and restore are swallowed so the window
  // stays minimised. Minimise is refused while blanking.
  switch (wp & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MAXIMIZE:
    case SC_RESTORE: return 0;
    case SC_MINIMIZE:
      if (IsBlanking()) return 0;
      break;
    default: break;
  }
  return DefWindowProcA(w, WM_SYSCOMMAND, wp, lp);
}

void OnInitMenu() {
  HMENU menu = GetSystemMenu(g_shell.mainWindow, FALSE);
  // Greys out, each time the menu opens, the same commands that OnSysCommand refuses.
  for (UINT id : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_MOVE, SC_RESTORE})
    EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
}

BOOL CALLBACK LISTTOOLWINDOW(HWND w, LPARAM lp) {
  // Keeps only tool-class windows owned by the main window. Returning TRUE lets the enumeration go
  // on.
  if (GetWindow(w, GW_OWNER) == g_shell.mainWindow && HasClass(w, kToolClass))
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

// The platform destroys owned windows from the top of the stack down, and
// each destroyed active tool hands the activation to the next one: with
// hundreds of tools that is hundreds of activations, each a round trip to
// the display. From the bottom up only the last tool is active.
void DestroyToolWindowsBottomUp() {
  std::vector<HWND> tools;
  EnumWindows(LISTTOOLWINDOW, reinterpret_cast<LPARAM>(&tools));
  // Walks the list in reverse of the enumeration order, so the bottom window is destroyed first.
  for (auto it = tools.rbegin(); it != tools.rend(); ++it) DestroyWindow(*it);
}

LRESULT OnClose(HWND w) {
  // Long work under way stops first (after the file it is on), then the
  // shell ends.
  if (PostponeWhileBusy(w, WM_CLOSE, true)) return 0;
  // In shell mode, closing turns into the Exit Windows command, which asks before logging off.
  if (g_shell.shellMode) {
    SendMessageA(w, WM_SYSCOMMAND, IDM_SYS_EXITWINDOWS, 0);
    return 0;
  }
  // kClosing is set only for the teardown and cleared once default processing returns.
  SetState(kClosing);
  DestroyToolWindowsBottomUp();
  LRESULT r = DefWindowProcA(w, WM_CLOSE, 0, 0);
  ClearState(kClosing);
  return r;
}

void OnEndSession(HWND w, bool ending) {
  // A session may end without asking first; the tools are saved either way
  // (a second end finds nothing changed and writes nothing).
  if (ending) {
    EndShell();
    return;
  }
  // The session went on after all: give the tools their fonts back and
  // watch for idleness again.
  if (!g_shell.nameFont.font) {
    MakeLabelFonts(w);
    CreateBlanker();
  }
}

INT_PTR CALLBACK ABOUT(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDC_ABOUT_OK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
      // A result of 2 tells ShowAbout to open the help page. OK and Cancel return 0.
      if (LOWORD(wp) == IDC_ABOUT_HELP) EndDialog(dlg, 2);
      return TRUE;
    default: return FALSE;
  }
}

// The tool windows sit below the tools they show: what a drop on a tool or
// a click on a tool window asks of the tools is handed down from here.
void InstallToolServices() {
  DropHandler* table = DropHandlerTable();
  const DropHandler handlers[kToolTypeCount] = {
      DeskDrop, TrashDrop, HelpDrop, NotesDrop, DirDrop,  CopyDrop,
      HideDrop, OptDrop,   FileDrop, SizeDrop,  TreeDrop,
  };
  // Each handler lands at its position in the list, so the order decides which tool type gets
  // which handler.
  std::copy(handlers, handlers + kToolTypeCount, table);
  ToolWindowServices services;
  services.pickWindow = SizeToolPick;
  services.cancelPick = SizeToolCancel;
  services.lostCover = SizeToolLostCover;
  services.showInfo = ShowToolInfo;
  SetToolWindowServices(services);
}

}  // namespace

void SaveToolsIfChanged() {
  // Nothing is written while kKeepOldTools is set. Clearing kModified afterwards turns a repeated
  // call into a no-op.
  if (!StateIs(kModified) || StateIs(kKeepOldTools)) return;
  WriteFlags();
  SaveTools();
  ClearState(kModified);
}

void Shutdown() {
  CloseAllTreeWindows();
  CloseAllDirWindows();
  SaveToolsIfChanged();
  // The trash is emptied only when trash management is not switched off and empty-on-exit is on.
  if (!(g_shell.settings & kTrashManagementOff) && EmptyTrashOnExitOn()) EmptyTrash();
  EnterDir("C:\\");
}

// Reached from WM_QUERYENDSESSION, WM_ENDSESSION and WM_DESTROY, so it can run more than once in a
// session. The later runs find nothing modified to save and no fonts to delete.
void EndShell() {
  DisarmBlanker();
  Shutdown();
  DeleteLabelFonts();
}

void ShowAbout() {
  // The hold stays set for the whole modal dialog and any help page opened from it.
  SetState(kBlankingHeld);
  INT_PTR r = DialogBoxParamA(g_shell.instance, "About", g_shell.mainWindow, ABOUT, 0);
  if (r == 2) ShowHelpPage('C', g_shell.mainWindow);
  ClearState(kBlankingHeld);
}

LRESULT CALLBACK MAVLENWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: return OnCreate(w);
    case WM_SHELLSTART:
      HoldOutsideDrops();
      StartTools();
      PostMessageA(w, WM_SHELLDROPS, 0, 0);
      // Closed during the load: the shell is ending, nothing is to be idle.
      if (IsWindow(w)) CreateBlanker();
      return 0;
    case WM_SHELLDROPS:
      if (ReleaseSomeOutsideDrops(kDropsAtOnce)) PostMessageA(w, WM_SHELLDROPS, 0, 0);
      return 0;
    case WM_COMMAND:
      if (wp == IDM_SYS_ARRANGE) ArrangeTools();
      return 0;
    case WM_SYSCOMMAND: return OnSysCommand(w, wp, lp);
    case WM_INITMENU: OnInitMenu(); return 0;
    // Returning 0 keeps the minimised main window from being opened.
    case WM_QUERYOPEN: return 0;
    case WM_MOVE:
    case WM_NCLBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 0;
    case WM_DISPLAYCHANGE: KeepAllToolsOnScreen(); return 0;
    case WM_TIMER: BlankerTick(); return 0;
    case WM_BLANKWAKE: StopBlanking(); return 0;
    case WM_CLOSE: return OnClose(w);
    // The tools are saved when the end is only being asked about. Default processing then gives
    // the answer.
    case WM_QUERYENDSESSION: EndShell(); return DefWindowProcA(w, msg, wp, lp);
    case WM_ENDSESSION: OnEndSession(w, wp != 0); return 0;
    case WM_DROPFILES: OnDropFiles(w, reinterpret_cast<HDROP>(wp)); return 0;
    case WM_DESTROY:
      RefuseOutsideDrops(w);
      EndShell();
      // Clears the global only when it still names this window, so later IsWindow checks on it
      // fail.
      if (g_shell.mainWindow == w) g_shell.mainWindow = nullptr;
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(w, msg, wp, lp);
  }
}

void StartTools() {
  bool userTool = true;
  LoadTools(g_shell.instance, &userTool);
  // LoadTools clears userTool when none of the user's tools came. The import is offered only then,
  // and only if the window was not closed during the load.
  if (!userTool && IsWindow(g_shell.mainWindow)) OfferGroupImport();
}

bool RegisterShellClasses(HINSTANCE instance) {
  // The drop handlers and services are set up before the classes are registered. Registration
  // stops at the first class that fails.
  InstallToolServices();
  InstallOutsideDrops();
  StartOutsideDrops();
  WNDCLASSA main{};
  main.style = CS_VREDRAW | CS_HREDRAW;
  main.lpfnWndProc = MAVLENWNDPROC;
  main.hInstance = instance;
  main.hIcon = LoadIconA(instance, "MavlenIcon");
  main.lpszClassName = kAppName;
  return RegisterClassA(&main) && RegisterToolClass(instance) && RegisterBlankerClass(instance) &&
         RegisterTreeClass(instance) && RegisterDirClass(instance);
}

HWND CreateMainWindow(HINSTANCE instance) {
  HWND w = CreateWindowExA(0, kAppName, kAppName, WS_OVERLAPPEDWINDOW, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                           nullptr, instance, nullptr);
  if (!w) return nullptr;
  g_shell.mainWindow = w;
  WindowDC dc(w);
  TEXTMETRICA tm{};
  // If the DC or the metrics cannot be had, charWidth and lineHeight keep their previous values.
  if (dc.get() && GetTextMetricsA(dc.get(), &tm)) {
    g_shell.charWidth = tm.tmAveCharWidth;
    g_shell.lineHeight = tm.tmHeight + tm.tmExternalLeading;
  }
  return w;
}

namespace {
bool DecideShellMode(const ShellOptions& o) {
  // A mode given on the command line wins. Auto compares SYSTEM.INI's shell line with this
  // module's path.
  if (o.mode != ShellOptions::Mode::Auto) return o.mode == ShellOptions::Mode::Shell;
  // The Windows shell is the program that SYSTEM.INI's [boot] shell= line
  // names (on NT the platform maps that line to the Winlogon key).
  char boot[MAX_PATH] = {};
  GetPrivateProfileStringA("boot", "shell", "", boot, sizeof boot, "system.ini");
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  return BootShellNamesUs(boot, self);
}
}  // namespace

// The show argument is unused: the window is always shown minimised without activation. Returns 0
// when registration or creation fails, and otherwise the code from the WM_QUIT that ended the
// loop.
int RunShell(HINSTANCE instance, const std::string& commandLine, int) {
  g_shell.instance = instance;
  ShellOptions options = ParseShellCommandLine(commandLine);
  UseIniFile(options.iniFile);
  g_shell.shellMode = DecideShellMode(options);
  if (!RegisterShellClasses(instance)) return 0;
  HWND w = CreateMainWindow(instance);
  if (!w) return 0;
  ShowWindow(w, SW_SHOWMINNOACTIVE);
  UpdateWindow(w);
  PostMessageA(w, WM_SHELLSTART, 0, 0);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  EndOutsideDrops();
  return static_cast<int>(m.wParam);
}
