/*
 * The Copy tool's drop handler: a tool dropped on it is duplicated, and with nothing dropped the
 * File Copy dialog opens.
 */
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/paths.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/maketool.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/filecmd.h"
#include "shell/tools/drops.h"

namespace {

constexpr int kFlashCopy = 20;
}  // namespace

int CopyDrop(Tool& target, POINT, Tool* dropped) {
  if (!dropped) {
    OpenFileCopyDialog(WindowOf(target));
    return 1;
  }
  // When the copy cannot be locked, nothing is marked modified, yet the drop still reports 1.
  if (Tool* copy = LockTool(CopyTool(*dropped))) {
    MarkModified();
    FlashWindowInvert(WindowOf(*copy), kFlashCopy);
  }
  return 1;
}
