/*
 * Runs the file-command dialogs. Each dialog procedure sends WM_INITDIALOG to a fill step and IDOK
 * to a handler. The handler reads the edit fields and gives the list text, a base directory and an
 * optional destination to ForEachListedFile with one of the four actions; copy, move and delete
 * are wrapped in a progress step. The dialog's DWLP_USER slot holds the copy/move mode or the
 * rename owner's half, stored at init and read back at OK. The disk view pairs the platform's file
 * search, which drops directories and hidden and system files, with a directory check and a
 * not-found report.
 */
#include "shell/dirwin/rendlg.h"

#include <cstring>
#include <vector>

#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/launch.h"
#include "shell/core/progress.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/browse.h"
#include "shell/dirwin/dirtreeops.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/notify.h"
#include "shell/resources/resource.h"
#include "shell/tools/trashstore.h"

namespace {

// What the edit fields take and what is read of them.
constexpr int kCommandLimit = 79;
// Each Read value is the size asked of DialogText. It is one below its field's limit, except for
// Rename To, where both are 144.
constexpr std::size_t kCommandRead = 78;
constexpr int kDestinationLimit = 80;
constexpr std::size_t kDestinationRead = 79;
constexpr int kToolFilesLimit = 80;
constexpr std::size_t kToolFilesRead = 79;
constexpr int kRenameToLimit = 144;
constexpr std::size_t kRenameToRead = 144;
// With long names a destination may be as long as a path can be.
constexpr int kLongPathLimit = MAX_PATH - 1;
// With LongNames on, the limit and the read size are the same, MAX_PATH - 1.
int DestinationLimit() { return LongNamesOn() ? kLongPathLimit : kDestinationLimit; }
std::size_t DestinationRead() { return LongNamesOn() ? kLongPathLimit : kDestinationRead; }
int RenameToLimit() { return LongNamesOn() ? kLongPathLimit : kRenameToLimit; }
std::size_t RenameToRead() { return LongNamesOn() ? kLongPathLimit : kRenameToRead; }
// An edit field takes this much unless told otherwise.
constexpr std::size_t kEditDefaultLimit = 30000;

HWND OwnerOf(HWND dialog) { return GetWindow(dialog, GW_OWNER); }

void LimitField(HWND dialog, int id, std::size_t limit) {
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, limit, 0);
}

std::string WithClosingBackslash(std::string path) {
  // "C:\DOS" becomes "C:\DOS\". An empty path becomes a single backslash.
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

// A path for the status query: no closing backslash unless it is a root.
std::string WithoutClosingBackslash(std::string path) {
  // The roots are "\", "/" and a drive root such as "C:\". "C:\DOS\" becomes "C:\DOS"; only one
  // closing separator is removed.
  bool root = path == "\\" || path == "/" || (path.size() == 3 && path[1] == ':');
  if (!root && path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool IsExistingDirectory(const std::string& path) {
  // An empty path is never a directory. Other paths lose one closing separator before the check.
  return !path.empty() && IsDirectoryPath(WithoutClosingBackslash(path));
}

// The name a listing shows for a file: the short name where there is one,
// upper case; the file commands act on what the user sees. With long names
// the long name, unless the code page cannot hold it (the platform then
// puts a "?", which no file name has, in its place): the short name.
std::string ShownName(const WIN32_FIND_DATAA& found) {
  // The long name is kept when it has no "?" or when there is no short name to fall back on.
  if (LongNamesOn() && (!std::strchr(found.cFileName, '?') || !found.cAlternateFileName[0]))
    return found.cFileName;
  // With no short name (the name already fits MS-DOS form), cFileName is used and upper-cased the
  // same way.
  std::string name = found.cAlternateFileName[0] ? found.cAlternateFileName : found.cFileName;
  if (!name.empty()) CharUpperBuffA(&name[0], static_cast<DWORD>(name.size()));
  return name;
}

// The list is empty when nothing matches or the search cannot start. A size is high << 32 | low:
// high 1 and low 5 give 4294967301.
std::vector<FoundFile> FindPlainFiles(const std::string& pattern) {
  std::vector<FoundFile> files;
  WIN32_FIND_DATAA found;
  FindHandle find(FindFirstFileA(pattern.c_str(), &found));
  if (!find.valid()) return files;
  constexpr DWORD kNotSearched =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  do {
    if (found.dwFileAttributes & kNotSearched) continue;
    files.push_back({ShownName(found),
                     (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
  } while (FindNextFileA(find.get(), &found));
  return files;
}

void ReportDosProblem() {
  // The platform error is kept before ReportError runs, since later API calls may overwrite the
  // thread's last error.
  KeepPlatformError();
  ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
}

// The full, long spelling of a directory, for telling two spellings of one
// directory apart.
std::string LongFullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // If the full path fails or overflows the buffer, the path is returned as given, with no
  // trimming.
  if (n == 0 || n >= sizeof full) return path;
  char longer[MAX_PATH] = {};
  n = GetLongPathNameA(full, longer, sizeof longer);
  // GetLongPathName fails for a path that does not exist; the full path is then used as it is.
  std::string out = n == 0 || n >= sizeof longer ? full : longer;
  return WithoutClosingBackslash(out);
}

bool SameDirectory(const std::string& a, const std::string& b) {
  // The comparison ignores case. When the current directory is C:\TRASH, "." and "c:\trash\"
  // compare equal.
  return lstrcmpiA(LongFullPath(a).c_str(), LongFullPath(b).c_str()) == 0;
}

bool TrashManaged() { return (g_shell.settings & kTrashManagementOff) == 0; }

std::uint64_t SizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // All ones when the attributes cannot be read, so a missing copy never matches the size it
  // should have.
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return ~0ull;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Puts a file (or a directory's tree) from another drive into the trash as
// a copy. False when no whole copy lies there, so that the file is not
// lost with its delete.
bool CopyIntoTrash(const std::string& source, const std::string& trash, const std::string& name,
                   std::uint64_t size) {
  // A tree first loses any older trashed item of its name. False when that removal or the copy
  // fails.
  if (IsDirectoryPath(source)) return RemoveQuietly(trash + name) && CopyTree(source, trash + name);
  std::string from = source;
  std::string into = trash;
  bool whole = false;
  if (!CopyFileToDir(from, into, false, &whole) || !whole) return false;
  // A copy shorter than the listed size counts as a failure, so the caller keeps the source.
  if (SizeOf(trash + name) != size) return false;
  KeepTrashedDate(source, trash + name);
  return true;
}

// The action with a step of the progress window before each file: a
// cancel stops the list there, the file before it done whole.
FileAction WithProgress(const FileAction& action) {
  // The action is captured by value, so the wrapper holds its own copy. A cancel makes
  // ProgressStep false, and the 0 returned ends the walk of the list.
  return [action](const std::string& name, const std::string& directory, const std::string& prefix,
                  std::uint64_t size) {
    if (!ProgressStep(name)) return 0;
    return action(name, directory, prefix, size);
  };
}

// --- Run and Load ----------------------------------------------------------

void OnRunLoadOk(HWND dialog) {
  HWND owner = OwnerOf(dialog);
  // When the directory cannot be entered, or the command is empty, the dialog ends with 0.
  if (!ChangeDirToWindow(owner)) {
    EndDialog(dialog, 0);
    return;
  }
  std::string dir = DirWindowPath(owner);
  std::string command = DialogText(dialog, IDC_FILE_NAMES, kCommandRead);
  if (command.empty()) {
    EndDialog(dialog, 0);
    return;
  }
  // A dialog without the run label gives LaunchProgram a show value of 1, and one with the label
  // gives 0.
  bool iconic = GetDlgItem(dialog, IDC_FILE_RUN_LABEL) == nullptr;
  std::string program, arguments;
  SplitCommandLine(command, program, arguments);
  int launched;
  {
    WaitCursor wait;
    // The wait cursor is scoped, so it goes back before the dialog ends with LaunchProgram's
    // result.
    launched = LaunchProgram(program, arguments, dir, iconic ? 1 : 0, nullptr);
  }
  EndDialog(dialog, launched);
}

// --- Copy and Move ---------------------------------------------------------

void OnCopyMoveInit(HWND dialog, LPARAM mode) {
  // The mode is read back by OnCopyMoveOk to choose between move and copy.
  SetWindowLongPtrA(dialog, DWLP_USER, mode);
  LimitField(dialog, IDC_FILE_TO, DestinationLimit());
  switch (DialogOwnerKind(dialog)) {
    // A tool owner's field is for typing. A directory owner's field is filled with its selection,
    // and the dialog ends with 0 when that fails. Any other owner, for which DialogOwnerKind
    // returns -1, ends it at once.
    case kOwnerTool: LimitField(dialog, IDC_FILE_FROM, kToolFilesLimit); break;
    case kOwnerDir:
      if (!FillWithSelection(dialog, IDC_FILE_FROM)) EndDialog(dialog, 0);
      break;
    default: EndDialog(dialog, 0); break;
  }
}

// The Copy tool copies what the user typed; bare names are taken in the
// current directory.
void CopyTypedFiles(HWND dialog) {
  std::string files = DialogText(dialog, IDC_FILE_FROM, kToolFilesRead);
  // An empty default leaves bare names unresolved, so they are found in the current directory.
  std::string base = BaseDirectory(files, "");
  std::string destination = DialogText(dialog, IDC_FILE_TO, DestinationRead());
  ProgressScope progress(dialog, ProgressWork::Copy, KnownFileCount(files));
  ForEachListedFile(files, base, &destination, WithProgress(CopyAction));
}

void CopyOrMoveListedFiles(HWND dialog, bool move) {
  std::string files;
  // GetControlText returns length + 1, so 1 means an empty field and -1 a missing one. Either does
  // nothing, and the dialog still ends with 1.
  if (GetControlText(dialog, IDC_FILE_FROM, files) <= 1) return;
  std::string dir = DirWindowPath(OwnerOf(dialog));
  std::string base = BaseDirectory(files, dir);
  std::string destination = DialogText(dialog, IDC_FILE_TO, DestinationRead());
  {
    // The scope closes the progress window before the directory is notified.
    ProgressScope progress(dialog, move ? ProgressWork::Move : ProgressWork::Copy,
                           KnownFileCount(files));
    ForEachListedFile(files, base, &destination, WithProgress(move ? MoveAction : CopyAction),
                      WindowShowsDirectories(OwnerOf(dialog)));
  }
  NotifyDirChanged(dir, &dir);
  AnnounceTreeChanges();
}

void OnCopyMoveOk(HWND dialog) {
  {
    WaitCursor wait;
    switch (DialogOwnerKind(dialog)) {
      case kOwnerTool: CopyTypedFiles(dialog); break;
      case kOwnerDir:
        // Only the stored Move mode moves; any other value copies.
        CopyOrMoveListedFiles(dialog, GetWindowLongPtrA(dialog, DWLP_USER) ==
                                          static_cast<LONG_PTR>(TransferMode::Move));
        break;
      default: break;
    }
  }
  EndDialog(dialog, 1);
}

// --- Delete ----------------------------------------------------------------

void OnDeleteOk(HWND dialog) {
  HWND owner = OwnerOf(dialog);
  // Deleting happens in the window's directory or not at all: the dialog
  // stays for the user to cancel.
  if (!ChangeDirToWindow(owner)) return;
  std::string dir = DirWindowPath(owner);
  std::string files;
  // An empty field skips the deletion, but the notifications below still run.
  if (GetControlText(dialog, IDC_FILE_NAMES, files) > 1) {
    WaitCursor wait;
    TrashIndexBatch notes;
    ProgressScope progress(dialog, ProgressWork::Delete, KnownFileCount(files));
    ForEachListedFile(files, BaseDirectory(files, dir), nullptr, WithProgress(DeleteAction),
                      WindowShowsDirectories(owner));
  }
  NotifyDirChanged(dir, &dir);
  AnnounceTreeChanges();
  // Deleted files went into the trash directory, so any listing of it is notified too.
  if (TrashManaged()) NotifyDirContentsChanged(GetTrashDir());
  EndDialog(dialog, 1);
}

// --- Rename ----------------------------------------------------------------

// The owner's own half, when it handed one in (a tree renames its
// directory); else the dialog renames a directory window's selection.
const RenameOwner* OwnerHalf(HWND dialog) {
  // The pointer given as lParam is kept as it is, not copied, so the owner's RenameOwner must live
  // as long as the dialog. Null selects the directory-window path.
  return reinterpret_cast<const RenameOwner*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void OnRenameInit(HWND dialog, LPARAM half) {
  // This is stored first, because OwnerHalf reads it back on the next line.
  SetWindowLongPtrA(dialog, DWLP_USER, half);
  HWND owner = OwnerOf(dialog);
  if (const RenameOwner* own = OwnerHalf(dialog)) {
    if (!own->init(dialog, owner)) EndDialog(dialog, 0);
    return;
  }
  switch (DialogOwnerKind(dialog)) {
    case kOwnerDir: {
      LimitField(dialog, IDC_FILE_TO, RenameToLimit());
      std::string list;
      // The call returns -1 when the window has no listing, and 0 when nothing is selected.
      int length = BuildSelectionList(owner, list);
      if (length < 0) {
        EndDialog(dialog, 0);
        return;
      }
      SetDlgItemTextA(dialog, IDC_FILE_FROM, list.c_str());
      // Nothing selected leaves the field open to typing (a limit of 0
      // would be the largest).
      LimitField(dialog, IDC_FILE_FROM, static_cast<std::size_t>(length));
      return;
    }
    default: EndDialog(dialog, 0); return;
  }
}

void OnRenameOk(HWND dialog) {
  HWND owner = OwnerOf(dialog);
  if (const RenameOwner* own = OwnerHalf(dialog)) {
    own->ok(dialog, owner);  // which ends the dialog
    return;
  }
  int kind = DialogOwnerKind(dialog);
  std::string files;
  // Renaming only happens for a directory owner with a non-empty From field. In every other case
  // the dialog just ends with 1.
  if (kind == kOwnerDir && GetControlText(dialog, IDC_FILE_FROM, files) > 1) {
    std::string dir = DirWindowPath(owner);
    std::string destination = DialogText(dialog, IDC_FILE_TO, RenameToRead());
    {
      WaitCursor wait;
      ForEachListedFile(files, BaseDirectory(files, dir), &destination, RenameAction,
                        WindowShowsDirectories(owner));
    }
    NotifyDirChanged(dir, &dir);
    AnnounceTreeChanges();
  }
  EndDialog(dialog, 1);
}

}  // namespace

int DialogOwnerKind(HWND dialog) {
  if (HasClass(OwnerOf(dialog), kDirClass)) return kOwnerDir;
  if (HasClass(OwnerOf(dialog), kToolClass)) return kOwnerTool;
  SHELL_ASSERT(false, "rendlg");
  return -1;
}

FileSystemView DiskView() {
  return FileSystemView{IsExistingDirectory, FindPlainFiles, [](const std::string&) {
                          // The missing name sets ERROR_FILE_NOT_FOUND as the last error, so the
                          // DOS error message gives that cause. The name itself is not used.
                          SetLastErrorNumber(ERROR_FILE_NOT_FOUND);
                          ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
                        }};
}

int ForEachListedFile(const std::string& listText, const std::string& base,
                      const std::string* destination, const FileAction& action) {
  return ForEachListedFile(listText, base, destination, DiskView(), action);
}

int ForEachListedFile(const std::string& listText, const std::string& base,
                      const std::string* destination, const FileAction& action,
                      bool withDirectories) {
  FileSystemView view = DiskView();
  if (withDirectories) {
    // A name without "*" or "?" that is a directory's is that directory,
    // taken whole; patterns still find files only.
    view.find = [](const std::string& pattern) {
      std::vector<FoundFile> files = FindPlainFiles(pattern);
      // A bare directory name finds nothing above, because FindPlainFiles drops directories.
      // Results, or any pattern with wildcards, go back unchanged.
      if (!files.empty() || pattern.find_first_of("*?") != std::string::npos) return files;
      std::string path = pattern;
      while (!path.empty() && path.back() == '.') path.pop_back();
      // Trailing dots are trimmed first. "C:\WORK\SUB." becomes "C:\WORK\SUB" and yields the entry
      // "SUB" with size 0. A name made only of dots trims to nothing and finds nothing.
      if (path.empty() || !IsDirectoryPath(path)) return files;
      std::string::size_type slash = path.find_last_of("\\/:");
      files.push_back({slash == std::string::npos ? path : path.substr(slash + 1), 0});
      return files;
    };
  }
  return ForEachListedFile(listText, base, destination, view, action);
}

int CopyAction(const std::string& name, const std::string& directory, const std::string& prefix,
               std::uint64_t size) {
  std::string source = directory + name;
  std::string destination;
  // When the destination cannot be mapped from the source and the prefix, the action returns 0 and
  // the list stops.
  if (!MapDestinationName(source, prefix, destination, LongNamesOn())) return 0;
  if (IsDirectoryPath(source)) return CopyTree(source, destination);
  return CopyFileKeepDate(source, size, destination);
}

int MoveAction(const std::string& name, const std::string& directory, const std::string& prefix,
               std::uint64_t size) {
  std::string source = directory + name;
  std::string destination;
  if (!MapDestinationName(source, prefix, destination, LongNamesOn())) return 0;
  if (IsDirectoryPath(source)) return MoveTree(source, destination);
  // On one drive a move is a rename. Across drives it is a copy whose source is deleted only after
  // the copy is found at the destination.
  if (SameDrive(source, destination)) {
    if (MoveFileA(source.c_str(), destination.c_str())) return 1;
    ReportDosProblem();
    return 0;
  }
  if (!CopyFileKeepDate(source, size, destination)) return 0;
  // The source goes only once its copy is there.
  if (!PathExists(destination)) {
    SetLastErrorNumber(ERROR_FILE_NOT_FOUND);
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
    return 0;
  }
  if (!DeleteFileA(source.c_str())) {
    ReportDosProblem();
    return 0;
  }
  return 1;
}

int DeleteAction(const std::string& name, const std::string& directory, const std::string&,
                 std::uint64_t size) {
  // The closing backslash lets trash + name form the trashed item's path.
  std::string trash = WithClosingBackslash(GetTrashDir());
  std::string source = directory + name;
  const bool tree = IsDirectoryPath(source);
  bool done = false;
  bool intoTrash = false;
  // Files deleted from the trash directory itself go for good.
  if (TrashManaged() && !SameDirectory(directory.empty() ? "." : directory, trash)) {
    intoTrash = true;
    std::string a = source, b = trash;
    if (SameDrive(a, b)) {
      std::string trashed = trash + name;
      // Before a tree is moved, its DOS spelling is taken and the tree is left. Once the move
      // succeeds, that spelling is recorded as moved with an empty destination.
      RemoveQuietly(trashed);  // an older trashed file or tree of that name
      const std::string old = tree ? DosSpellingOf(source) : std::string();
      if (tree) LeaveTree(source);
      // When this move fails, done stays false and the source is deleted in place below.
      done = MoveFileA(source.c_str(), trashed.c_str()) != 0;
      if (done && tree) NoteTreeMoved(old, std::string());
    } else if (!CopyIntoTrash(source, trash, name, size)) {
      ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
      return 0;
    }
  }
  if (!done && tree) {
    // A tree copied into the trash from another drive has its origin too.
    int removed = DeleteTree(source);
    if (removed && intoTrash) NoteTrashed(name, source);
    return removed;
  }
  if (!done && !DeleteFileA(source.c_str())) {
    ReportDosProblem();
    return 0;
  }
  if (intoTrash) NoteTrashed(name, source);
  return 1;
}

int RenameAction(const std::string& name, const std::string& directory, const std::string& prefix,
                 std::uint64_t) {
  std::string source = directory + name;
  std::string destination;
  if (!MapDestinationName(source, prefix, destination, LongNamesOn())) return 0;
  // A directory's DOS spelling is taken before it is left and renamed, so the tree records can
  // follow the move to its new path.
  const std::string old = IsDirectoryPath(source) ? DosSpellingOf(source) : std::string();
  if (!old.empty()) LeaveTree(source);
  if (MoveFileA(source.c_str(), destination.c_str())) {
    if (!old.empty()) NoteTreeMoved(old, destination);
    return 1;
  }
  // Any failed rename is reported as a duplicate name, with the platform error kept alongside.
  KeepPlatformError();
  ReportError(nullptr, 0, IDS_MSG_DUPLICATE_NAME);
  return 0;
}

int BuildSelectionList(HWND dirWindow, std::string& text) {
  DirWindow* dw = DirWindowOf(dirWindow);
  // A window without its DirWindow data gets the low-memory message and -1.
  if (!dw) {
    ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
    return -1;
  }
  text = SelectionListText(dw->entries);
  return static_cast<int>(text.size());
}

int FillWithSelection(HWND dialog, int editId) {
  if (!DirWindowOf(OwnerOf(dialog))) {
    ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
    return 0;
  }
  std::string list;
  if (BuildSelectionList(OwnerOf(dialog), list) < 0) return 1;
  // A long selection must fit whole, or the command would miss files.
  if (list.size() > kEditDefaultLimit) LimitField(dialog, editId, list.size());
  SetDlgItemTextA(dialog, editId, list.c_str());
  return 1;
}

int GetControlText(HWND dialog, int editId, std::string& text) {
  HWND edit = GetDlgItem(dialog, editId);
  if (!edit) return -1;
  int length = GetWindowTextLengthA(edit);
  // Room is made for the terminator, and the text is then cut to what was actually copied (0 on
  // failure). An empty field returns 1, "A.TXT" returns 6, and a missing control returns -1.
  text.assign(static_cast<std::size_t>(length) + 1, '\0');
  int n = GetWindowTextA(edit, &text[0], length + 1);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return static_cast<int>(text.size()) + 1;
}

INT_PTR CALLBACK RUNLOADDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: LimitField(dialog, IDC_FILE_NAMES, kCommandLimit); return TRUE;
    // The OK handlers end the dialog themselves, except when Delete cannot enter the window's
    // directory; that dialog stays open.
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) OnRunLoadOk(dialog);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK COPYMOVEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: OnCopyMoveInit(dialog, lp); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) OnCopyMoveOk(dialog);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK DELETEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      if (!FillWithSelection(dialog, IDC_FILE_NAMES)) EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) OnDeleteOk(dialog);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK RENAMEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: OnRenameInit(dialog, lp); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) OnRenameOk(dialog);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}
