// The shell's one way to report an error: a message id of the table
// 1000-1036, shown in a system-modal "Mavlen - Error" box.
#pragma once
#include <string>

#include "shell/resources/resource.h"

// Returns the button the user pressed (always OK). Ids 1000 and 1001 are
// fatal: after the box the main window is destroyed, which ends the shell
// through its orderly shutdown.
int ReportError(const char* source, int line, int id);

// The error number left by the last failed file or process operation (a
// platform error code); message 1002 describes it and clears it.
void SetLastErrorNumber(unsigned number);
unsigned LastErrorNumber();
// Keeps the platform's last error as the last error number.
void KeepPlatformError();

// A string-table text, at most 383 characters; empty when missing.
std::string LoadTableText(unsigned id);

// An internal consistency check: on failure it reports message 1001 naming
// the source module and line, and the shell ends in order.
#define SHELL_ASSERT(cond, module) \
  ((cond) ? true : (ReportError(module, __LINE__, IDS_MSG_ASSERTION), false))
