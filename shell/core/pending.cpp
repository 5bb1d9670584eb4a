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

