// Placeholders for the routines of modules not built yet (pending.h), and
// the DropHandlers of the tool types whose modules are not built yet: they
// do nothing visible and report normal completion. Each module that is
// built takes its entries out of this file.
#include "shell/core/pending.h"

#include "shell/core/drophandler.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"

HBITMAP LoadToolImage(const std::string&) { return nullptr; }
std::string ImageNameOf(HBITMAP) { return std::string(); }
std::string ImagePath(const std::string& name) { return GetImageDir() + "\\" + name + ".qxf"; }

void OpenToolSizeDialog(HWND) {}

int TrashDrop(Tool&, POINT, Tool*) { return 1; }
int DirDrop(Tool&, POINT, Tool*) { return 1; }
int CopyDrop(Tool&, POINT, Tool*) { return 1; }
int OptDrop(Tool&, POINT, Tool*) { return 1; }
int TreeDrop(Tool&, POINT, Tool*) { return 1; }
