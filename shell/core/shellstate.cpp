/*
 * Defines the single ShellState that all shell files share through g_shell.
 */
#include "shell/core/shellstate.h"

ShellState g_shell;
