#include "shell/dirwin/browse.h"

#include <algorithm>
#include <string>

#include "common/textfmt.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/dirtreeops.h"
#include "shell/dirwin/namecols.h"
#include "shell/dirwin/notify.h"
#include "shell/resources/resource.h"

namespace {

int LineHeight() { return g_shell.lineHeight > 0 ? g_shell.lineHeight : 16; }

std::string Joined(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

// The name a directory line is entered by: the one the commands use.
std::string EntryName(const DirEntry& e) {
  return e.extension.empty() ? e.name : e.name + "." + e.extension;
}

// The parent of a window's path; empty at a root.
std::string ParentOf(const std::string& path) {
  if (path.size() <= 3) return std::string();
  std::string::size_type slash = path.find_last_of('\\');
  if (slash == std::string::npos) return std::string();
  return slash <= 2 ? path.substr(0, 3) : path.substr(0, slash);
}

// Shows `path` in the window from the top, cursor and selection gone. 0
// (after message 909) when it cannot be entered; the window stays as it was.
int ShowDirectory(DirWindow& dw, const std::string& path) {
  const HWND w = dw.window;
  const int v = dw.vScrollPos, h = dw.hScrollPos;
  dw.vScrollPos = dw.hScrollPos = 0;
  if (SetDirWindowPath(w, DosSpelling(path))) return 1;
  if (DirWindow* still = DirWindowOf(w)) {
    still->vScrollPos = v;
    still->hScrollPos = h;
  }
  return 0;
}

// The cursor on entry `index`, which is selected, and the list moved to
// show it.
void PutCursorOn(DirWindow& dw, int index) {
  dw.entries[static_cast<std::size_t>(index)].selected = 1;
  dw.cursor = index + 1;
  dw.anchor = index;
  dw.state |= kCursorShown;
  if (InNameColumns(dw)) {
    dw.hScrollPos = ScrollToShowCursor(NameColumnsOf(dw), dw.cursor, dw.hScrollPos);
    SetScrollPos(dw.window, SB_HORZ, dw.hScrollPos, TRUE);
  } else {
    const int rows = std::max(1, dw.clientHeight / LineHeight());
    if (dw.cursor < dw.vScrollPos || dw.cursor > dw.vScrollPos + rows - 1)
      dw.vScrollPos = std::min(std::max(0, dw.cursor - rows / 2), dw.vScrollMax);
    SetScrollPos(dw.window, SB_VERT, dw.vScrollPos, TRUE);
  }
  InvalidateRect(dw.window, nullptr, TRUE);
}

}  // namespace

bool ShowsDirectories(const DirWindow& dw) { return (dw.view.options & kShowDirectories) != 0; }

bool WindowShowsDirectories(HWND window) {
  DirWindow* dw = DirWindowOf(window);
  return dw && ShowsDirectories(*dw);
}

int OpenDirectoryLine(DirWindow& dw) {
  if (!ShowsDirectories(dw) || dw.cursor < 1 || dw.cursor > dw.count) return 0;
  const DirEntry& e = dw.entries[static_cast<std::size_t>(dw.cursor - 1)];
  if (!IsDirectoryLine(e)) return 0;
  if (IsParentLine(e)) {
    GoUpOneLevel(dw);
    return 1;
  }
  ShowDirectory(dw, Joined(dw.path, EntryName(e)));
  return 1;
}

int GoUpOneLevel(DirWindow& dw) {
  if (!ShowsDirectories(dw)) return 0;
  const std::string from = dw.path;
  const std::string parent = ParentOf(from);
  if (parent.empty()) return 0;
  const HWND w = dw.window;
  if (!ShowDirectory(dw, parent)) return 0;
  DirWindow* still = DirWindowOf(w);
  if (!still) return 1;
  // The lines name directories as the listing does (long or short); the
  // path is in MS-DOS's spelling.
  for (int i = 0; i < still->count; ++i) {
    const DirEntry& e = still->entries[static_cast<std::size_t>(i)];
    if (!IsDirectoryLine(e) || IsParentLine(e)) continue;
    if (lstrcmpiA(DosSpelling(Joined(still->path, EntryName(e))).c_str(), from.c_str()) == 0) {
      PutCursorOn(*still, i);
      break;
    }
  }
  return 1;
}

bool RefusedForDirectories(const DirWindow& dw, int id, bool fromMenu) {
  const bool takesFiles =
      (id == IDM_DIR_RUN && !fromMenu) || id == IDM_DIR_OPENWITH || id == IDM_DIR_MAKEUSER;
  if (!takesFiles) return false;
  if (std::none_of(dw.entries.begin(), dw.entries.end(),
                   [](const DirEntry& e) { return e.selected && IsDirectoryLine(e); }))
    return false;
  ReportError(nullptr, 0, IDS_MSG_NOT_FOR_DIRECTORY);
  return true;
}

void AnnounceTreeChanges() {
  for (const TreeChange& c : TakeTreeChanges())
    NotifyDirChanged(c.oldPath, c.newPath.empty() ? nullptr : &c.newPath);
}
