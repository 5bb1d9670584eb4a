/*
 * Finds Program Manager group files and Start Menu folders and lists each as a line "name , tools
 * , path". The user picks lines, and the picked ones are turned into desks and user tools. The
 * same readers run twice through DialogTarget: with a list handle they only add lines (the
 * search), and with a null handle they make the tools (the OK button). ListGroupFiles either walks
 * one fixed root or opens the drive dialog. That dialog's recursive search yields to the message
 * loop through g_search, so progress shows and Cancel gets through. Function-local statics keep
 * the startup switch, the search root, a Start Menu override and the set of directories already
 * visited.
 */
#include "shell/import/importdlg.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/drives.h"
#include "shell/core/errors.h"
#include "shell/core/launch.h"
#include "shell/core/maketool.h"
#include "shell/core/progress.h"
#include "shell/core/shellstate.h"
#include "shell/core/tool.h"
#include "shell/import/drivechoice.h"
#include "shell/import/grpfile.h"
#include "shell/import/shortcuts.h"
#include "shell/import/startmenu.h"
#include "shell/resources/resource.h"

namespace {

// On until SetStartupImportOffer turns it off; OfferGroupImport asks nothing while it is off.
bool& StartupOffer() {
  static bool on = true;
  return on;
}

// Empty means the user picks drives in the drive dialog; otherwise only this tree is searched,
// with no dialog.
std::string& SearchRoot() {
  static std::string root;
  return root;
}

// When set, replaces StartMenuRoots() both for listing folders and for the startup check.
std::optional<std::vector<std::string>>& StartMenuOverride() {
  static std::optional<std::vector<std::string>> roots;
  return roots;
}

std::vector<std::string> ActiveStartMenuRoots() {
  return StartMenuOverride() ? *StartMenuOverride() : StartMenuRoots();
}

// Whether a file named like a group file lies in `directory` (or below it).
bool HasGroupFileName(const std::string& directory, bool below) {
  WIN32_FIND_DATAA fd;
  FindHandle find(FindFirstFileA((directory + "\\*").c_str(), &fd));
  if (!find.valid()) return false;
  do {
    std::string name = fd.cFileName;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A dot name, such as "." or "..", and a reparse point are never entered, so a link cannot
      // make the walk loop.
      if (below && name[0] != '.' && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
          HasGroupFileName(directory + "\\" + name, true))
        return true;
    } else if (name.size() > 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".GRP") == 0) {
      return true;
    }
  } while (FindNextFileA(find.get(), &fd));
  return false;
}

// Without searching the drives: Program Manager keeps its groups in the
// Windows directory or names them in PROGMAN.INI.
bool GroupFilesLikely() {
  // With a search root its whole tree is checked; otherwise only the top of the Windows directory
  // and the Groups section of PROGMAN.INI are checked.
  if (!SearchRoot().empty()) return HasGroupFileName(SearchRoot(), true);
  char windows[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
  // A result of MAX_PATH or more means the path did not fit the buffer.
  if (n == 0 || n >= MAX_PATH) return false;
  if (HasGroupFileName(windows, false)) return true;
  std::string ini = std::string(windows) + "\\PROGMAN.INI";
  std::vector<char> keys(4096, '\0');
  DWORD got = GetPrivateProfileSectionA("Groups", keys.data(), static_cast<DWORD>(keys.size()),
                                        ini.c_str());
  // The section comes as "key=value" strings, each ended by a zero byte and the last followed by
  // an empty one. A value counts only when IsFilePath accepts it.
  for (const char* k = keys.data(); k < keys.data() + got && *k; k += std::strlen(k) + 1) {
    const char* eq = std::strchr(k, '=');
    if (eq && IsFilePath(eq + 1)) return true;
  }
  return false;
}

// True at the first root that has any Start Menu folder.
bool StartMenuHasShortcuts() {
  for (const std::string& root : ActiveStartMenuRoots())
    if (!FindStartMenuFolders(root).empty()) return true;
  return false;
}

// A group file's bytes; no file can make us read more than its offsets can
// reach.
std::optional<std::string> ReadGroupBytes(const std::string& path) {
  // Sharing reads and writes lets a file that another program holds open still be read.
  File f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) return std::nullopt;
  // One read of at most kGroupFileReadLimit bytes. A shorter file is trimmed to what was read, and
  // a failed read is treated like an unopened file.
  std::string bytes(kGroupFileReadLimit, '\0');
  DWORD got = 0;
  if (!ReadFile(f.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr))
    return std::nullopt;
  bytes.resize(got);
  return bytes;
}

// A non-null list puts the target in count mode, where each group becomes one line; a null list
// makes desks under kTopDesk and their tools.
class DialogTarget : public GroupTarget {
 public:
  explicit DialogTarget(HWND list) : list_(list) {}
  bool CountMode() const override { return list_ != nullptr; }
  void AddLine(const std::string& line) override {
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  int MakeDesk(const std::string& groupName) override {
    Tool* t = LockTool(MakeDeskTool(groupName, kTopDesk));
    // No tool means no desk, and the 0 makes MakeGroup stop.
    return t ? t->desk : 0;
  }
  bool AddTool(const GroupItem& item, int desk) override {
    return AddUserTool(item.program, item.directory, item.arguments, item.name,
                       static_cast<DeskId>(desk), false, true, item.keepCase) != 0;
  }

 private:
  HWND list_;
};

// Directories already searched, by volume and file index: a link back to an
// ancestor (or to another drive's tree) is walked once only.
std::set<std::pair<DWORD, std::uint64_t>>& Visited() {
  static std::set<std::pair<DWORD, std::uint64_t>> visited;
  return visited;
}

// Opening a directory needs FILE_FLAG_BACKUP_SEMANTICS. A directory that cannot be opened, or
// whose index is zero, counts as new and is searched. Its identity is the pair of volume serial
// and file index, so a second path to the same directory gives the same pair and only the first
// path is walked.
bool FirstVisit(const std::string& directory) {
  File d(CreateFileA((directory + "\\").c_str(), 0,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!d.valid() || !GetFileInformationByHandle(d.get(), &info)) return true;
  std::uint64_t index =
      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  if (index == 0) return true;  // the file system gives no identity to compare
  // The insert's second member is false when the pair was already in the set.
  return Visited().insert({info.dwVolumeSerialNumber, index}).second;
}

// A drive that maps a whole Unix root holds the kernel's virtual file
// systems, whose trees are endless or change as they are read.
bool IsVirtualTree(const std::string& directory, const char* name) {
  // Only names directly under a drive root ("Z:" is two characters) are checked, and only when
  // "\proc\self" exists there. An ordinary drive with a "dev" folder is therefore still searched.
  if (directory.size() != 2 || directory[1] != ':') return false;
  static const char* const kVirtual[] = {"proc", "sys", "dev", "run"};
  bool named = false;
  for (const char* v : kVirtual) named = named || lstrcmpiA(name, v) == 0;
  return named && IsDirectoryPath(directory + "\\proc\\self");
}

int ListCount(HWND list);
void Enable(HWND dialog, int id, bool on);

// The search of the drives while the "GROUPDRIVES" dialog shows it.
struct DriveSearch {
  HWND found = nullptr;   // the list the group lines go to
  HWND dialog = nullptr;  // the drive dialog, while it searches
  bool searching = false;
  bool cancelled = false;
  // The tick count of the last turn GiveTurn took, for its 50 ms spacing.
  DWORD lastTurn = 0;
};
// Points to the drive dialog's search while ListGroupFiles runs it. It is null otherwise, and then
// GiveTurn only sleeps.
DriveSearch* g_search = nullptr;

// How often a search shows where it is and lets the user press Cancel.
constexpr DWORD kTurnMs = 50;

// Lets the other programs run while a long search goes on; in the drive
// dialog, also shows the directory and takes the user's Cancel.
void GiveTurn(const std::string& directory) {
  DriveSearch* s = g_search;
  if (!s || !s->dialog) {
    Sleep(0);
    return;
  }
  DWORD now = GetTickCount();
  // Unsigned subtraction keeps this right when the tick count wraps around.
  if (now - s->lastTurn < kTurnMs) return;
  s->lastTurn = now;
  SetDlgItemTextA(s->dialog, IDC_DRIVES_SEARCHING, directory.c_str());
  MSG m;
  // Every waiting message is handled, so the dialog repaints and a Cancel click reaches
  // GROUPDRIVES, which sets `cancelled`.
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // Handed on to the loop that owns it, once the search has stopped.
      PostQuitMessage(static_cast<int>(m.wParam));
      s->cancelled = true;
      break;
    }
    // IsDialogMessageA gives the dialog its keyboard handling, such as Tab and Esc.
    if (IsDialogMessageA(s->dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

bool SearchCancelled() { return g_search && g_search->cancelled; }

// The names in a drive's root directory.
std::vector<std::string> RootNames(char letter) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  FindHandle find(FindFirstFileA(FormatText("%c:\\*", letter).c_str(), &fd));
  if (!find.valid()) return names;
  do names.emplace_back(fd.cFileName);
  while (FindNextFileA(find.get(), &fd));
  return names;
}

void OnDrivesInit(HWND dialog, DriveSearch* search) {
  // Later messages find the search through DWLP_USER; before this line it reads null.
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(search));
  HWND list = GetDlgItem(dialog, IDC_DRIVES_LIST);
  std::array<std::uint16_t, 26> drives{};
  DriveInventory(drives);
  // Starting at 2 leaves out A: and B:. A drive whose inventory entry is zero is not listed.
  for (int i = 2; i < 26; ++i) {
    if (drives[static_cast<std::size_t>(i)] == 0) continue;
    char letter = static_cast<char>('A' + i);
    bool foreign = IsForeignRoot(RootNames(letter));
    std::string line = DriveChoiceLine(letter, foreign);
    LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // LB_ADDSTRING returns a negative value when the line could not be added.
    if (at < 0) continue;
    // The letter is kept as item data so the choice can be read back wherever the line ends up in
    // the list.
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), letter);
    // Foreign roots are listed but left unselected, so they are searched only when the user
    // selects them.
    SendMessageA(list, LB_SETSEL, foreign ? FALSE : TRUE, at);
  }
}

// Searches the drives selected in the list, in letter order.
void SearchChosenDrives(HWND dialog, DriveSearch& search) {
  HWND list = GetDlgItem(dialog, IDC_DRIVES_LIST);
  std::vector<char> letters;
  int count = ListCount(list);
  for (int i = 0; i < count; ++i)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      letters.push_back(
          static_cast<char>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  // While `searching` is set, Cancel stops the search instead of closing the dialog. A non-null
  // `dialog` lets GiveTurn pump messages.
  search.searching = true;
  search.dialog = dialog;
  Enable(dialog, IDC_DRIVES_LIST, false);
  Enable(dialog, IDOK, false);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  WaitCursor wait;
  ProgressScope progress(dialog, ProgressWork::GroupSearch);
  for (char letter : letters) {
    // A drive that cannot be entered is skipped.
    if (!EnterDir(FormatText("%c:\\", letter))) continue;
    std::string drive = FormatText("%c:", letter);
    // The root is marked visited so that a link back to it is not walked again.
    FirstVisit(drive);
    // A 0 from the search, whether from a cancel or a stopped progress, skips the remaining
    // drives.
    if (SearchGroupFiles(drive, search.found) == 0) break;
  }
  // Reset so that GiveTurn stops pumping and Cancel closes the dialog again.
  search.dialog = nullptr;
  search.searching = false;
}

int SearchEntry(const std::string& directory, const WIN32_FIND_DATAA& entry, HWND list) {
  const char* name = entry.cFileName;
  std::string path = FormatText("%s\\%s", directory.c_str(), name);
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    // Covers "." and ".." as well as any other name that starts with a dot.
    if (name[0] == '.') return 1;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return 1;
    // SearchGroupFiles appends "\*.*", four characters, so a longer path would not fit MAX_PATH.
    if (path.size() >= MAX_PATH - 4 || IsVirtualTree(directory, name)) return 1;
    if (!FirstVisit(path)) return 1;
    return SearchGroupFiles(path, list);
  }
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".GRP") == 0)
    return ReadGroupFile(path, list);
  return 1;
}

// Takes the number between the first and second " , ": "Games , 5 , C:\WIN\GAMES.GRP" gives 5, and
// a line without the separator gives 0.
int ToolsOfLine(const std::string& line) {
  std::size_t first = line.find(" , ");
  if (first == std::string::npos) return 0;
  std::size_t from = first + 3;
  std::size_t next = line.find(" , ", from);
  std::string number =
      line.substr(from, next == std::string::npos ? std::string::npos : next - from);
  return static_cast<int>(std::strtol(number.c_str(), nullptr, 10));
}

std::string ListText(HWND list, int index) {
  LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return std::string();
  // One extra character holds the terminating zero that LB_GETTEXT writes; the string is then cut
  // at that zero.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(std::strlen(text.c_str()));
  return text;
}

int ListCount(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

void Enable(HWND dialog, int id, bool on) {
  EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// The path of a list line: it follows the last " , ", so that a path with
// blanks in it survives.
std::string PathOfLine(const std::string& line) {
  // "Tools , 3 , D:\My Files\TOOLS.GRP" gives "D:\My Files\TOOLS.GRP".
  std::size_t sep = line.rfind(" , ");
  return sep == std::string::npos ? std::string() : line.substr(sep + 3);
}

void OnInitDialog(HWND dialog) {
  // The notice is shown before the search, which may take long.
  MessageBoxA(dialog, LoadTableText(IDS_IMPORT_SEARCH).c_str(), "Mavlen", MB_OK);
  // A 0 means the drive dialog was cancelled before it searched; the import dialog then closes
  // with 0.
  if (!ListGroupFiles(GetDlgItem(dialog, IDC_IMPORT_FOUND))) {
    EndDialog(dialog, 0);
    return;
  }
  // Start Menu folders go into the same found list as the groups.
  ListStartMenuFolders(GetDlgItem(dialog, IDC_IMPORT_FOUND));
  UpdateToolCounts(dialog);
  // Nothing is chosen yet, so Remove and OK start disabled.
  Enable(dialog, IDC_IMPORT_REMOVE, false);
  Enable(dialog, IDOK, false);
}

void OnAdd(HWND dialog) {
  HWND found = GetDlgItem(dialog, IDC_IMPORT_FOUND);
  LRESULT sel = SendMessageA(found, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) return;
  // Add and Add All stay enabled only while the found list still has lines.
  bool left =
      MoveListEntry(static_cast<int>(sel), found, GetDlgItem(dialog, IDC_IMPORT_CHOSEN)) > 0;
  Enable(dialog, IDC_IMPORT_ADD, left);
  Enable(dialog, IDC_IMPORT_ADDALL, left);
  Enable(dialog, IDC_IMPORT_REMOVE, true);
  Enable(dialog, IDOK, true);
  UpdateToolCounts(dialog);
}

void OnRemove(HWND dialog) {
  HWND chosen = GetDlgItem(dialog, IDC_IMPORT_CHOSEN);
  LRESULT sel = SendMessageA(chosen, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) return;
  bool left =
      MoveListEntry(static_cast<int>(sel), chosen, GetDlgItem(dialog, IDC_IMPORT_FOUND)) > 0;
  Enable(dialog, IDC_IMPORT_ADD, true);
  Enable(dialog, IDC_IMPORT_ADDALL, true);
  // Remove and OK stay enabled only while the chosen list still has lines.
  Enable(dialog, IDC_IMPORT_REMOVE, left);
  Enable(dialog, IDOK, left);
  UpdateToolCounts(dialog);
}

void OnAddAll(HWND dialog) {
  HWND found = GetDlgItem(dialog, IDC_IMPORT_FOUND);
  int had = ListCount(found);
  // The loop moves index 0 each time, because every move shifts the remaining lines up; `had` is
  // taken before any move.
  for (int i = 0; i < had; ++i) MoveListEntry(0, found, GetDlgItem(dialog, IDC_IMPORT_CHOSEN));
  Enable(dialog, IDC_IMPORT_ADD, false);
  Enable(dialog, IDC_IMPORT_ADDALL, false);
  if (had > 0) Enable(dialog, IDC_IMPORT_REMOVE, true);
  Enable(dialog, IDOK, true);
  UpdateToolCounts(dialog);
}

void OnMakeTools(HWND dialog) {
  {
    WaitCursor wait;
    HWND chosen = GetDlgItem(dialog, IDC_IMPORT_CHOSEN);
    int count = ListCount(chosen);
    for (int i = 0; i < count; ++i) {
      std::string path = PathOfLine(ListText(chosen, i));
      if (path.empty()) continue;
      // A Start Menu folder's line names the folder; a group's, its file.
      int going = IsDirectoryPath(path) ? ReadStartMenuFolder(path, nullptr)
                                        : ReadGroupFile(path, nullptr);
      // A desk or tool that could not be made stops the lines after it; the tools made so far
      // stay.
      if (going == 0) break;
    }
  }
  // The wait cursor's scope ends before the dialog closes.
  EndDialog(dialog, 1);
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_IMPORT_ADD: OnAdd(dialog); break;
    case IDC_IMPORT_REMOVE: OnRemove(dialog); break;
    case IDC_IMPORT_ADDALL: OnAddAll(dialog); break;
    case IDOK: OnMakeTools(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
  }
  // Every command counts as handled.
  return TRUE;
}

}  // namespace

void SetGroupSearchRoot(const std::string& directory) { SearchRoot() = directory; }

void SetStartMenuRoots(std::optional<std::vector<std::string>> roots) {
  StartMenuOverride() = std::move(roots);
}

// Count mode adds one line per folder, with its tool count and the folder's path.
void ListStartMenuFolders(HWND list) {
  WaitCursor wait;
  DialogTarget target(list);
  for (const std::string& root : ActiveStartMenuRoots())
    for (const StartMenuFolder& folder : FindStartMenuFolders(root))
      MakeGroup(GroupOfFolder(folder), folder.path, target);
}

int ReadStartMenuFolder(const std::string& folder, HWND list) {
  StartMenuFolder read = ReadShortcutFolder(folder);
  // An empty path from ReadShortcutFolder is replaced with the folder that was read.
  if (read.path.empty()) read.path = folder;
  DialogTarget target(list);
  return MakeGroup(GroupOfFolder(read), folder, target);
}

int ReadGroupFile(const std::string& path, HWND list) {
  DialogTarget target(list);
  return ReadGroupFile(ReadGroupBytes(path), path, target);
}

int SearchGroupFiles(const std::string& directory, HWND list) {
  // A cancel keeps the groups found so far in the list.
  if (!ProgressStep(directory)) return 0;
  WIN32_FIND_DATAA entry{};
  std::string pattern = FormatText("%s\\*.*", directory.c_str());
  FindHandle find(FindFirstFileExA(pattern.c_str(), FindExInfoStandard, &entry,
                                   FindExSearchNameMatch, nullptr, 0));
  // An empty directory (or disk) is searched to its end: the search goes on.
  if (!find.valid()) return 1;
  do {
    // A 0 from any entry, at any depth of the tree, returns at once up the whole recursion.
    if (SearchEntry(directory, entry, list) == 0) return 0;
    // GiveTurn runs after each entry, and a Cancel seen there stops the walk.
    GiveTurn(directory);
    if (SearchCancelled()) return 0;
  } while (FindNextFileA(find.get(), &entry));
  return 1;
}

int ListGroupFiles(HWND list) {
  KeepCurrentDir keep;  // the search enters every drive it walks
  // The set is cleared before and after, so each search starts with nothing visited and the set
  // does not grow between searches.
  Visited().clear();
  int searched = 1;
  if (!SearchRoot().empty()) {
    WaitCursor wait;
    ProgressScope progress(GetParent(list), ProgressWork::GroupSearch);
    FirstVisit(SearchRoot());
    // With a fixed root no dialog is shown, and the result stays 1 even when the walk was stopped.
    SearchGroupFiles(SearchRoot(), list);
  } else {
    DriveSearch search;
    search.found = list;
    // The previous g_search is kept here and restored after the dialog.
    DriveSearch* outer = g_search;
    g_search = &search;
    // The list's dialog owns the drive dialog; when the list has no parent, the main window does.
    HWND owner = GetParent(list) ? GetParent(list) : g_shell.mainWindow;
    // The result is 1 only when OK was pressed: the search ran, even if Cancel stopped it partway.
    // Cancel before searching gives 0.
    searched = DialogBoxParamA(g_shell.instance, "GROUPDRIVES", owner, GROUPDRIVES,
                               reinterpret_cast<LPARAM>(&search)) == 1;
    g_search = outer;
  }
  Visited().clear();
  return searched;
}

// The moved line is selected in the target wherever LB_ADDSTRING puts it, and the number of lines
// left in the source is returned.
int MoveListEntry(int index, HWND source, HWND target) {
  std::string text = ListText(source, index);
  SendMessageA(source, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  LRESULT at = SendMessageA(target, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(target, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  return ListCount(source);
}

// With ToolCount() at 10 and chosen lines of 4 and 5 tools, Added shows 9 and Total shows 19. The
// warning appears whenever 9 exceeds kImportToolLimit minus 10, so it repeats at each add or
// remove while that holds.
void UpdateToolCounts(HWND dialog) {
  HWND chosen = GetDlgItem(dialog, IDC_IMPORT_CHOSEN);
  int sum = 0;
  int count = ListCount(chosen);
  for (int i = 0; i < count; ++i) sum += ToolsOfLine(ListText(chosen, i));
  SetDlgItemTextA(dialog, IDC_IMPORT_ADDED, FormatText("%d", sum).c_str());
  SetDlgItemTextA(dialog, IDC_IMPORT_TOTAL, FormatText("%d", sum + ToolCount()).c_str());
  if (sum > kImportToolLimit - ToolCount())
    MessageBoxA(dialog, LoadTableText(IDS_IMPORT_TOO_MANY).c_str(), "Mavlen", MB_OK);
}

INT_PTR CALLBACK SETUPTOOLS(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wp));
    default: return FALSE;
  }
}

INT_PTR CALLBACK GROUPDRIVES(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  // The pointer is null during WM_INITDIALOG, where the search comes in lp instead.
  auto* search = reinterpret_cast<DriveSearch*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: OnDrivesInit(dialog, reinterpret_cast<DriveSearch*>(lp)); return TRUE;
    case WM_COMMAND:
      if (!search) return TRUE;
      if (LOWORD(wp) == IDCANCEL) {
        // During the search, Cancel stops it and keeps what it found.
        if (search->searching)
          search->cancelled = true;
        else
          EndDialog(dialog, 0);
      } else if (LOWORD(wp) == IDOK && !search->searching) {
        SearchChosenDrives(dialog, *search);
        // The dialog closes with 1 even after a Cancel during the search, so the groups found so
        // far are kept.
        EndDialog(dialog, 1);
      }
      return TRUE;
    default: return FALSE;
  }
}

void AskGroupImport() {
  int answer = MessageBoxA(g_shell.mainWindow, LoadTableText(IDS_IMPORT_ASK).c_str(),
                           "Mavlen - Make User Tools", MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL);
  // Only Yes opens the import dialog.
  if (answer != IDYES) return;
  DialogBoxParamA(g_shell.instance, "AUTOLOAD", g_shell.mainWindow, SETUPTOOLS, 0);
}

void SetStartupImportOffer(bool on) { StartupOffer() = on; }

void OfferGroupImport() {
  // With nothing to import the question would only be in the way.
  if (StartupOffer() && (GroupFilesLikely() || StartMenuHasShortcuts())) AskGroupImport();
}
