/*
 * Lets the user pick trashed items in a dialog and moves each picked item back to its recorded
 * origin. RestoreFromTrash hands the dialog a RestoreChoice through DialogBoxParamA. OnInitDialog
 * stores its address in the window's DWLP_USER slot, and OnOk reads it back from there to fill
 * `chosen` with the list's selected indices; these index `contents` because the lines are added in
 * that order. Each chosen item then goes through RestoreOne, and a Cancel there stops the rest.
 * Afterwards the index is written again and the changed directories are notified.
 */
#include "shell/tools/trashrestore.h"

#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/fileutil.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/notify.h"
#include "shell/resources/resource.h"
#include "shell/tools/trashstore.h"

namespace {

// What the dialog is handed and hands back.
struct RestoreChoice {
  // Points at the caller's vector, which outlives the modal dialog.
  const std::vector<TrashEntry>* contents = nullptr;
  std::vector<int> chosen;
};

// Skipped goes on with the next chosen item; Stop ends the whole run.
enum class Outcome { Restored, Skipped, Stop };

// "C:\A\B" gives "C:\A", "C:\B" gives "C:\", and a path without a backslash gives empty.
std::string DirectoryOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('\\');
  if (slash == std::string::npos) return {};
  // "C:\NAME" lies in the root "C:\".
  return slash == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, slash);
}

// No backslash is doubled: Join("C:\", "X") gives "C:\X".
std::string Join(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

void ReportDos() {
  KeepPlatformError();
  ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
}

// The tree `from` copied to the new directory `to`, each file with its
// date; then the copied tree deleted. False (after a box) when anything
// failed: what could not be copied stays in the trash.
bool MoveTreeAcrossDrives(const std::string& from, const std::string& to) {
  // A directory already at `to` is taken as it is rather than treated as a failure.
  if (!CreateDirectoryA(to.c_str(), nullptr) && !IsDirectoryPath(to)) {
    ReportDos();
    return false;
  }
  bool whole = true;
  std::vector<std::pair<std::string, bool>> children;
  {
    // The listing is gathered and the search handle closed before anything is copied or deleted in
    // the directory being searched.
    WIN32_FIND_DATAA found{};
    FindHandle find(FindFirstFileA(Join(from, "*").c_str(), &found));
    if (find) do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        children.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
      } while (FindNextFileA(find.get(), &found));
  }
  for (const auto& [name, isDir] : children) {
    std::string a = Join(from, name), b = Join(to, name);
    if (isDir) {
      // The recursive call stands before `&& whole`, so a failure earlier in the loop does not cut
      // later subtrees short.
      whole = MoveTreeAcrossDrives(a, b) && whole;
      continue;
    }
    std::int64_t size = FileSizeOf(a);
    // A file whose size or copy fails stays in the trash and marks the tree as not whole.
    if (size < 0 || !CopyFileKeepDate(a, static_cast<std::uint64_t>(size), b)) {
      whole = false;
      continue;
    }
    // The source goes only after its copy succeeded.
    DeleteFileA(a.c_str());
  }
  // Only a tree that went over completely is removed; otherwise the directory and what remains in
  // it stay in the trash.
  if (whole) RemoveDirectoryA(from.c_str());
  return whole;
}

int Ask(HWND owner, unsigned textId, const std::string& path, UINT style) {
  // The table text is a format, and the path is put into it.
  std::string text = FormatText(LoadTableText(textId), path.c_str());
  return MessageBoxA(owner, text.c_str(), LoadTableText(IDS_RESTORE_CAPTION).c_str(), style);
}

Outcome RestoreOne(HWND owner, const std::string& trashDir, const TrashEntry& e) {
  std::string from = Join(trashDir, e.name), to = e.origin;
  std::string directory = DirectoryOf(to);
  // The directory it came from may have gone since; it is made again.
  if (!IsDirectoryPath(directory) && !MakeDirectoryPath(directory)) {
    // The box reports path not found, whatever kept the directory from being made.
    SetLastErrorNumber(ERROR_PATH_NOT_FOUND);
    ReportError(nullptr, 0, IDS_MSG_DOS_ERROR);
    return Outcome::Skipped;
  }
  bool replace = false;
  if (PathExists(to)) {
    // A tree is never merged into another, nor a file put over a tree.
    if (e.directory || IsDirectoryPath(to)) {
      Ask(owner, IDS_RESTORE_DIRECTORY, to, MB_OK | MB_ICONEXCLAMATION);
      return Outcome::Skipped;
    }
    // Yes replaces the file, No skips this item, and Cancel also stops the items after it.
    int answer = Ask(owner, IDS_RESTORE_OVERWRITE, to, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return Outcome::Stop;
    if (answer != IDYES) return Outcome::Skipped;
    replace = true;
  }
  std::string a = from, b = to;
  // On one drive a move is enough. An existing file is replaced only after the user said yes.
  if (SameDrive(a, b)) {
    if (MoveFileExA(from.c_str(), to.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0))
      return Outcome::Restored;
    ReportDos();
    return Outcome::Skipped;
  }
  // Across drives a directory is copied file by file and then removed.
  if (e.directory) return MoveTreeAcrossDrives(from, to) ? Outcome::Restored : Outcome::Skipped;
  std::int64_t size = FileSizeOf(from);
  // When the copy fails, the trashed file stays.
  if (size < 0 || !CopyFileKeepDate(from, static_cast<std::uint64_t>(size), to))
    return Outcome::Skipped;
  DeleteFileA(from.c_str());
  return Outcome::Restored;
}

// One list line: the name, when it was deleted, where it came from.
std::string LineOf(const TrashEntry& e) {
  std::string unknown = LoadTableText(IDS_RESTORE_UNKNOWN);
  // A trailing backslash marks a directory line. The two tabs fall on the stops that OnInitDialog
  // sets.
  std::string name = e.directory ? e.name + "\\" : e.name;
  return name + "\t" + (e.deleted.empty() ? unknown : e.deleted) + "\t" +
         (e.origin.empty() ? unknown : e.origin);
}

BOOL OnInitDialog(HWND dialog, RestoreChoice* choice) {
  // Stored first, so that OnOk can always find the choice.
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(choice));
  HWND list = GetDlgItem(dialog, IDC_RESTORE_LIST);
  // The columns stand where the dialog's headings stand.
  int stops[] = {56, 136};
  // The stops are in dialog units, as the headings are.
  SendMessageA(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  // The second stop converted to pixels is where the origin column starts.
  RECT origins{stops[1], 0, 0, 0};
  MapDialogRect(dialog, &origins);
  int widest = 0;
  {
    WindowDC dc(list);
    // Text is measured with the list's own font, so the widths match what is drawn.
    Selected font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    for (const TrashEntry& e : *choice->contents) {
      std::string line = LineOf(e);
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      // The text after the last tab is the origin, or the unknown text.
      std::string origin = line.substr(line.rfind('\t') + 1);
      SIZE size{};
      GetTextExtentPoint32A(dc.get(), origin.c_str(), static_cast<int>(origin.size()), &size);
      if (size.cx > widest) widest = size.cx;
    }
  }
  // The width runs from the list's left edge. The 8 added below leaves a small margin.
  widest += origins.left;
  // Long origins scroll into view rather than being cut.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
  return TRUE;
}

void OnOk(HWND dialog) {
  auto* choice = reinterpret_cast<RestoreChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
  HWND list = GetDlgItem(dialog, IDC_RESTORE_LIST);
  // For a list without multiple selection this gives LB_ERR (-1), so only a positive count is
  // read.
  LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  if (count > 0) {
    choice->chosen.resize(static_cast<std::size_t>(count));
    SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                 reinterpret_cast<LPARAM>(choice->chosen.data()));
  }
  // OK closes with IDOK even when nothing is selected, and `chosen` then stays empty.
  EndDialog(dialog, IDOK);
}

}  // namespace

bool RestoreFromTrash(HWND owner, const std::string& trashDir,
                      const std::vector<TrashEntry>& contents) {
  RestoreChoice choice;
  choice.contents = &contents;
  if (DialogBoxParamA(g_shell.instance, "trashrestore", owner, RESTOREDLGPROC,
                      reinterpret_cast<LPARAM>(&choice)) != IDOK)
    return false;
  bool unknownChosen = false;
  std::vector<std::string> touched;
  {
    WaitCursor wait;
    for (int i : choice.chosen) {
      // An index outside `contents` is passed over.
      if (i < 0 || static_cast<std::size_t>(i) >= contents.size()) continue;
      const TrashEntry& e = contents[static_cast<std::size_t>(i)];
      // An item of unknown origin has nowhere to go back to; the caller learns of it through the
      // return value.
      if (e.origin.empty()) {
        unknownChosen = true;
        continue;
      }
      Outcome done = RestoreOne(owner, trashDir, e);
      // Items restored before the Cancel stay restored, and the index is still written below.
      if (done == Outcome::Stop) break;
      // The origin's directory is kept so that it can be notified.
      if (done == Outcome::Restored) touched.push_back(DirectoryOf(e.origin));
    }
    // Entries for what went back drop out as the index is written again.
    if (!touched.empty()) WriteTrashIndex(trashDir, ReadTrashIndex(trashDir));
  }
  // A directory is notified once for each item restored into it.
  for (const std::string& d : touched) NotifyDirContentsChanged(d);
  if (!touched.empty()) NotifyDirContentsChanged(trashDir);
  return unknownChosen;
}

INT_PTR CALLBACK RESTOREDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Returning TRUE lets the dialog give the default control the focus.
    case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<RestoreChoice*>(lp));
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDC_RESTORE_OK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDC_RESTORE_LIST:
          // A double-click on a line acts as OK.
          if (HIWORD(wp) == LBN_DBLCLK) OnOk(dialog);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
