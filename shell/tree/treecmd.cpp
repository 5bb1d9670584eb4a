// The tree window's menu commands: drives and reload, the directory
// commands (Create with its dialog, Delete, Rename), the companion
// directory window, Make Directory Window and Tool, Disk Information.
#include "shell/tree/treecmd.h"

#include <array>
#include <cstring>

#include "common/textfmt.h"
#include "common/winutil.h"
#include "shell/core/drives.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/launch.h"
#include "shell/core/maketool.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/filecmd.h"
#include "shell/dirwin/notify.h"
#include "shell/dirwin/rendlg.h"
#include "shell/dirwin/watch.h"
#include "shell/resources/resource.h"
#include "shell/tree/treenav.h"
#include "shell/tree/treescan.h"

namespace {

constexpr std::size_t kMaxNewName = 12;
constexpr std::size_t kMaxPath = 79;
constexpr std::size_t kMaxLongName = kLongestPath - 1;

char Letter(const TreeWindow& t) { return DriveLetter(t.tree.drive); }

std::string Upper(std::string s) {
  if (!s.empty()) CharUpperBuffA(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

// The selected directory can be worked on; else the user is told that its
// name is one this program cannot use.
bool SelectionUsable(const TreeWindow& t) {
  int node = NodeOfLine(t.tree, t.tree.selected);
  if (node < 0 || SlotUsable(t.tree, node)) return true;
  ReportError(nullptr, 0, IDS_MSG_UNUSABLE_NAME);
  return false;
}

// A name typed for a directory: long names as typed, up to the platform's
// limit; 8.3 names in upper case and cut to 8.3. Reports a refused name.
bool TypedDirName(HWND dialog, int id, bool longNames, std::string& name) {
  if (!longNames) {
    name = Upper(DialogText(dialog, id, kMaxNewName));
    return ValidateFileName(name) != 0;
  }
  name = DialogText(dialog, id, kMaxLongName);
  if (CheckLongDirName(name)) return true;
  ReportError(nullptr, 0, IDS_MSG_INVALID_FILE_NAME);
  return false;
}

// Selection made the highlighted directory current, but a directory window
// that re-read its own directory since then has moved the process there.
void EnterSelectedDir(const TreeWindow& t) {
  std::string path;
  if (SelectedPath(t, path)) SetCurrentDirectoryA(path.c_str());
}

// Commands act on the tree's drive. Its current directory there is the
// selected one, which selection made current; another window may since
// have moved the process elsewhere.
void MakeTreeDriveCurrent(const TreeWindow& t) {
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof cwd, cwd);
  if ((cwd[0] & ~0x20) == Letter(t)) return;
  std::string path;
  if (SelectedPath(t, path) && SetCurrentDirectoryA(path.c_str())) return;
  SetCurrentDirectoryA((std::string(1, Letter(t)) + ":\\").c_str());
}

void LoadDrive(TreeWindow& t, int drive) {
  int r = LoadTree(t.tree, drive);
  // A failure was reported in a box, while which the window may have closed.
  if (r < 0 || !TreeWindowOpen(t)) return;
  if (r == 0) {
    t.tree.count = -1;
    PostMessageA(t.window, WM_CLOSE, 0, 0);
    return;
  }
  SetTreeTitle(t);
  t.tree.selected = t.tree.cursor = 0;
  SetTreeScrollRange(t, t.clientWidth, t.clientHeight);
  ScrollTreeBy(t, -t.tree.scrollPos);
  InvalidateRect(t.window, nullptr, TRUE);
  t.followPending = true;
}

void CreateDirectoryCommand(TreeWindow& t) {
  if (!SelectionUsable(t)) return;
  DialogBoxParamA(g_shell.instance, "MakeDir", t.window, MAKEDIRDLGPROC, 0);
  if (TreeWindowOpen(t)) SetTreeScrollRange(t, t.clientWidth, t.clientHeight);
}

void DeleteDirectoryCommand(TreeWindow& t) {
  DirTree& tree = t.tree;
  if (tree.selected == 0) {
    ReportError(nullptr, 0, IDS_MSG_REMOVE_ROOT);
    return;
  }
  if (!SelectionUsable(t)) return;
  int node = NodeOfLine(tree, tree.selected);
  int above = NodeOfLine(tree, tree.selected - 1);
  // A line above whose name cannot be opened: its parent, which can.
  if (above > 0 && !SlotUsable(tree, above))
    above = tree.nodes[static_cast<std::size_t>(above)].parent;
  std::string abovePath, path, shown;
  const bool longForm = tree.longNames;
  if (node < 0 || above < 0 || BuildDirPath(abovePath, above, tree, Letter(t), longForm) <= 0 ||
      BuildDirPath(path, node, tree, Letter(t), longForm) <= 0 ||
      BuildDirPath(shown, node, tree, 0, longForm) <= 0)
    return;
  // A directory that is current cannot be removed.
  if (!EnterDir(abovePath)) return;
  std::string question = FormatText("Delete directory %s", shown);
  if (MessageBoxA(t.window, question.c_str(), kAppName, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK ||
      !TreeWindowOpen(t))
    return;
  ReleaseWatchesOn(path);
  if (!RemoveDirectoryA(path.c_str())) {
    KeepPlatformError();
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
    return;
  }
  NotifyDirChanged(path, nullptr);
  ReloadTreesOnDrive(tree.drive, t.window);
  // The directory windows that were told may have shown boxes.
  if (!TreeWindowOpen(t)) return;
  bool rebuilt = CheckSelectedDir(tree, t.window, node, tree.selected) != 0;
  if (!TreeWindowOpen(t)) return;
  if (rebuilt) {
    if (tree.selected > 0) --tree.selected;
    if (tree.selected > tree.count) tree.selected = tree.count;
    if (tree.cursor > tree.count) tree.cursor = tree.count;
  }
  // The companion shows the selected directory, which has just gone.
  t.followPending = true;
  SetTreeScrollRange(t, t.clientWidth, t.clientHeight);
}

void CompanionCommand(TreeWindow& t) {
  if (t.companion && IsWindow(t.companion)) return;
  if (!SelectionUsable(t)) return;
  EnterSelectedDir(t);
  HWND companion = OpenDirWindow(t.toolWindow, t.window, true, -1, 0, 0, 0);
  if (!companion || !TreeWindowOpen(t)) return;
  t.companion = companion;
  if (HMENU menu = GetMenu(t.window))
    EnableMenuItem(menu, IDM_TREE_COMPANION, MF_BYCOMMAND | MF_GRAYED);
  t.viewSettings.options |= kTreeCompanion;
  SaveViewSettings(t.toolWindow, t.viewSettings, kSaveOptionsOnly);
}

// Figures of drives larger than 2 TB do not fit the 32-bit numbers of the
// format's "%ld"; they are printed from 64-bit numbers instead. A tree
// holds up to 65535 directories, more than a 16-bit "%d" shows.
void DiskInformationCommand(TreeWindow& t) {
  std::uint64_t total = 0;
  std::uint64_t available = DiskFreeSpace(t.tree.drive, &total);
  std::string text = FormatText(
      "Total disk space:\t\t%s K\nAvailable disk space:\t%s K\nTotal directories:\t\t%ld",
      std::to_string(total / 1024), std::to_string(available / 1024), t.tree.count);
  std::string caption = FormatText("Mavlen - Disk %c Information", Letter(t));
  MessageBoxA(t.window, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

TreeWindow* OwnerTree(HWND dialog) { return TreeWindowOf(GetWindow(dialog, GW_OWNER)); }

// The new directory goes under the selected one, named by its full path:
// the current directory may have been moved by another window since the
// selection made it current.
void MakeDirOk(HWND dialog) {
  TreeWindow* t = OwnerTree(dialog);
  std::string name;
  if (!TypedDirName(dialog, IDC_MAKEDIR_NAME, t && t->tree.longNames, name)) return;
  // The box about a refused name lets the window go.
  t = OwnerTree(dialog);
  std::string parentPath;
  int parent = t ? NodeOfLine(t->tree, t->tree.selected) : -1;
  if (parent < 0 || BuildDirPath(parentPath, parent, t->tree, Letter(*t), true) <= 0) {
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    EndDialog(dialog, 0);
    return;
  }
  std::string path = parentPath;
  AppendIfNotLast(path, "\\");
  path += name;
  if (!CreateDirectoryA(path.c_str(), nullptr)) {
    KeepPlatformError();
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
    return;
  }
  const HWND window = t->window;
  const int drive = t->tree.drive;
  // The tree takes the names the platform gave the new directory.
  NodeLongName longName;
  bool named = !t->tree.longNames || ReadDirNames(path, name, longName);
  bool added = named &&
               AddDirNode(t->tree, parent, name, t->tree.longNames ? &longName : nullptr) >= 0 &&
               CheckSelectedDir(t->tree, window, parent, -1) == 1;
  if (!added) {
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    if (!RemoveDirectoryA(path.c_str())) {
      KeepPlatformError();
      ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
    }
    if (OwnerTree(dialog)) PostMessageA(window, WM_CLOSE, 0, 0);
  } else {
    ReloadTreesOnDrive(drive, window);
  }
  EndDialog(dialog, 1);
}

}  // namespace

void SetTreeScrollRange(TreeWindow& t, int width, int height) {
  t.clientWidth = width;
  t.clientHeight = height;
  int lines = g_shell.lineHeight > 0 ? height / g_shell.lineHeight : 0;
  t.tree.scrollMax = TreeScrollMax(t.tree.count, lines);
  SetScrollRange(t.window, SB_VERT, 0, t.tree.scrollMax, FALSE);
  if (t.tree.scrollPos > t.tree.scrollMax) t.tree.scrollPos = t.tree.scrollMax;
  SetScrollPos(t.window, SB_VERT, t.tree.scrollPos, TRUE);
}

void ScrollTreeBy(TreeWindow& t, int d) {
  DirTree& tree = t.tree;
  d = ClampTreeScroll(TreeScroll{tree.scrollPos, tree.scrollMax, 0}, d);
  if (d == 0) return;
  tree.scrollPos += d;
  ScrollWindow(t.window, 0, -d * g_shell.lineHeight, nullptr, nullptr);
  SetScrollPos(t.window, SB_VERT, tree.scrollPos, TRUE);
  UpdateWindow(t.window);
}

int VisibleLines(const TreeWindow& t) {
  return g_shell.lineHeight > 0 ? t.clientHeight / g_shell.lineHeight : 0;
}

void SetTreeTitle(const TreeWindow& t) {
  SetWindowTextA(t.window, FormatText("%s - Drive %c", kAppName, Letter(t)).c_str());
}

bool SelectedPath(const TreeWindow& t, std::string& path) {
  int node = NodeOfLine(t.tree, t.tree.selected);
  return node >= 0 && BuildDirPath(path, node, t.tree, Letter(t), true) > 0;
}

void FollowSelection(TreeWindow& t) {
  std::string path;
  if (t.companion && IsWindow(t.companion) && SelectedPath(t, path))
    SetDirWindowPath(t.companion, path);
}

void MakeDirToolForSelection(TreeWindow& t) {
  if (!SelectionUsable(t)) return;
  std::string path;
  if (SelectedPath(t, path)) MakeDirTool(t.toolWindow, path, true);
}

void OpenDirWindowHere(TreeWindow& t) {
  // A directory window here would show whatever directory was current.
  if (!SelectionUsable(t)) return;
  EnterSelectedDir(t);
  OpenDirWindow(t.toolWindow, t.window, false, -1, 0, 0, 0);
}

void CheckSelection(TreeWindow& t) {
  DirTree& tree = t.tree;
  int node = NodeOfLine(tree, tree.selected);
  if (node < 0 || !CheckSelectedDir(tree, t.window, node, tree.selected) || !TreeWindowOpen(t))
    return;
  // The lines below a vanished directory moved up; the highlight stays on
  // a line that exists.
  if (tree.selected > tree.count) tree.selected = tree.count;
  if (tree.cursor > tree.count) tree.cursor = tree.count;
  SetTreeScrollRange(t, t.clientWidth, t.clientHeight);
}

void BuildDrivesMenu(HWND window) {
  HMENU drives = GetSubMenu(GetMenu(window), 0);
  if (!drives) return;
  std::array<std::uint16_t, 26> inventory{};
  DriveInventory(inventory);
  for (std::size_t i = 1; i < inventory.size(); ++i) {
    int drive = inventory[i];
    if (drive == 0) continue;
    std::string item = FormatText("Drive &%c", DriveLetter(drive));
    AppendMenuA(drives, MF_STRING, static_cast<UINT_PTR>(IDM_TREE_DRIVE_BASE + drive),
                item.c_str());
  }
  AppendMenuA(drives, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(drives, MF_STRING, IDM_TREE_RELOAD, "&Reload");
}

void TreeCommand(TreeWindow& t, int id) {
  MakeTreeDriveCurrent(t);
  if (id == IDM_TREE_RELOAD) {
    LoadDrive(t, t.tree.drive);
    return;
  }
  if (id > IDM_TREE_DRIVE_BASE && id < IDM_TREE_RELOAD) {
    LoadDrive(t, id - IDM_TREE_DRIVE_BASE);
    return;
  }
  switch (id) {
    case IDM_TREE_CREATE: CreateDirectoryCommand(t); break;
    case IDM_TREE_DELETE: DeleteDirectoryCommand(t); break;
    case IDM_TREE_RENAME: {
      static const RenameOwner half{TreeRenameInit, TreeRenameOk};
      OpenRenameDialog(t.window, half);
      break;
    }
    case IDM_TREE_COMPANION: CompanionCommand(t); break;
    case IDM_TREE_DIRWINDOW:
      UpdateWindow(t.window);
      OpenDirWindowHere(t);
      break;
    case IDM_TREE_DIRTOOL: MakeDirToolForSelection(t); break;
    case IDM_TREE_DISKINFO: DiskInformationCommand(t); break;
    default: break;
  }
}

INT_PTR CALLBACK MAKEDIRDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      TreeWindow* t = OwnerTree(dialog);
      std::size_t limit = t && t->tree.longNames ? kMaxLongName : kMaxNewName;
      SendDlgItemMessageA(dialog, IDC_MAKEDIR_NAME, EM_LIMITTEXT, limit, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) MakeDirOk(dialog);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

bool TreeRenameInit(HWND dialog, HWND tree) {
  TreeWindow* t = TreeWindowOf(tree);
  if (t && t->tree.selected == 0) {
    ReportError(nullptr, 0, IDS_MSG_RENAME_ROOT);
    return false;
  }
  if (t && !SelectionUsable(*t)) return false;
  std::string name;
  if (!t || !GetSelectedDirText(t->tree, name, false, false)) {
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return false;
  }
  const bool longNames = t->tree.longNames;
  SetDlgItemTextA(dialog, IDC_FILE_FROM, name.c_str());
  SendDlgItemMessageA(dialog, IDC_FILE_FROM, EM_LIMITTEXT, longNames ? kMaxLongName : 13, 0);
  EnableWindow(GetDlgItem(dialog, IDC_FILE_FROM), FALSE);
  SendDlgItemMessageA(dialog, IDC_FILE_TO, EM_LIMITTEXT, longNames ? kMaxLongName : 80, 0);
  return true;
}

// The old and new paths carry the drive letter: directory windows are
// known by titles that begin with it, and the rename must not depend on
// which drive is current.
void TreeRenameOk(HWND dialog, HWND tree) {
  TreeWindow* t = TreeWindowOf(tree);
  const bool longNames = t && t->tree.longNames;
  std::string name;
  // A refused name shows a box first: the record is taken after it.
  bool valid = TypedDirName(dialog, IDC_FILE_TO, longNames, name);
  t = TreeWindowOf(tree);
  std::string parent, old;
  if (!valid || !t || !GetSelectedDirText(t->tree, parent, true, true) ||
      !GetSelectedDirText(t->tree, old, true, false)) {
    EndDialog(dialog, 0);
    return;
  }
  const int driveNumber = t->tree.drive;
  std::string drive = std::string(1, Letter(*t)) + ":";
  EnterDir(drive + parent);
  if (parent == "\\") parent.clear();
  std::string newPath = FormatText("%s\\%s", parent, name);
  newPath = drive + (longNames ? newPath : CopyLimited(newPath, kMaxPath));
  std::string oldPath = drive + old;
  if (MoveFileA(oldPath.c_str(), newPath.c_str())) {
    // The tree takes the names the platform gave the renamed directory.
    NodeLongName longName;
    if (longNames && !ReadDirNames(newPath, name, longName)) longName.unusable = true;
    ReloadTreesOnDrive(driveNumber, tree);
    NotifyDirChanged(oldPath, &newPath);
    // The directory windows that were told may have shown boxes.
    if (TreeWindow* still = TreeWindowOf(tree))
      RenameSelectedDir(still->tree, tree, name, longNames ? &longName : nullptr);
    EnterDir(newPath);
  } else {
    KeepPlatformError();
    EnterDir(oldPath);
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
  }
  EndDialog(dialog, 1);
}
