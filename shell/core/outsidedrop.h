// Files dropped on the shell's windows by other programs, both ways they
// come: the platform's drag-and-drop objects (a drag that the window
// answers while it goes on) and the classic WM_DROPFILES that older
// programs post (and that Wine posts for files dragged from the host's own
// file managers). Both end in the one handler that the shell's start-up
// lends (the windows sit below the tools and the directory windows that do
// the work).
#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shell/core/dropfiles.h"

struct OutsideDropServices {
  // What the window does with files dropped at the screen point.
  OutsideDropKind (*kindAt)(HWND window, POINT screen) = nullptr;
  // Does it: the files are full paths the ANSI functions open, each a
  // plain file or directory path; move when the drag asked for a move.
  void (*drop)(HWND window, const std::vector<std::string>& files, POINT screen,
               bool move) = nullptr;
};
void SetOutsideDropServices(const OutsideDropServices& services);

// The thread's drag-and-drop service, started before the first window and
// ended after the last (the OLE calls need it on the thread of the
// windows). True when the service is up.
bool StartOutsideDrops();
void EndOutsideDrops();

// A window takes drops from then on (when it is created), or no more (when
// it is destroyed).
void AcceptOutsideDrops(HWND window);
void RefuseOutsideDrops(HWND window);

// While held, windows made take the classic drops at once and the
// platform's drag objects only when released: the start-up shows its
// tools first and registers them after, a few at a time, so that input
// is answered meanwhile. ReleaseSomeOutsideDrops registers up to `count`
// of the windows held back and says whether any are left.
void HoldOutsideDrops();
bool ReleaseSomeOutsideDrops(std::size_t count);

// WM_DROPFILES: hands the files on and frees the drop handle.
void OnDropFiles(HWND window, HDROP drop);

// The paths of a dropped file list the shell acts on, in ANSI: a wide name
// the code page cannot hold goes by its short name; paths that are not
// plain full paths of existing files or directories are left out.
std::vector<std::string> OutsideDropPaths(const DroppedFileList& list);
