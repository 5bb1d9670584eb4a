// Placeholders for the routines of modules not built yet (pending.h), and
// the DropHandlers of the tool types whose modules are not built yet: they
// do nothing visible and report normal completion. Each module that is
// built takes its entries out of this file.
#include "shell/core/pending.h"

#include "shell/core/drophandler.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"

void OpenToolSizeDialog(HWND) {}

void OpenFileCopyDialog(HWND) {}

int DirDrop(Tool&, POINT, Tool*) { return 1; }
int OptDrop(Tool&, POINT, Tool*) { return 1; }
int TreeDrop(Tool&, POINT, Tool*) { return 1; }
