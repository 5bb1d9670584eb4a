// Placeholders for the routines of modules not built yet (pending.h), and
// the DropHandlers of the tool types whose modules are not built yet: they
// do nothing visible and report normal completion. Each module that is
// built takes its entries out of this file.
#include "shell/core/pending.h"

#include "shell/core/drophandler.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/filecmd.h"
#include "shell/dirwin/notify.h"
#include "shell/tree/treewnd.h"

void OpenToolSizeDialog(HWND) {}

// Directory windows (shell/dirwin).
int g_fileDragMode = 0;
HWND OpenDirWindow(HWND, HWND, bool, int, int, int, int) { return nullptr; }
int SetDirWindowPath(HWND, const std::string&) { return 0; }
int RefreshDirWindow(HWND) { return 0; }
DirWindow* DirWindowOf(HWND) { return nullptr; }
void SaveViewSettings(HWND, const ViewSettings&, int) {}
int LoadViewSettings(HWND, ViewSettings&) { return 0; }
void NotifyDirChanged(const std::string&, const std::string*) {}
void ReloadTreesOnDrive(int, HWND) {}

// File commands (shell/dirwin).
int FileCommand(DirWindow&, int, bool) { return 0; }
void OpenFileCopyDialog(HWND) {}
void OpenRenameDialog(HWND) {}

// Tree windows (shell/tree).
int TreeWindowDrive(HWND) { return 0; }
bool TreeRenameInit(HWND, HWND) { return false; }
void TreeRenameOk(HWND, HWND) {}

int DirDrop(Tool&, POINT, Tool*) { return 1; }
int OptDrop(Tool&, POINT, Tool*) { return 1; }
int TreeDrop(Tool&, POINT, Tool*) { return 1; }
