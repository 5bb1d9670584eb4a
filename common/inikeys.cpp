/*
 * Joins the shell directory and a subdirectory name with one backslash.
 */
#include "common/inikeys.h"

std::string JoinShellSubdir(const std::string& shellDir, const char* sub) {
  return shellDir + "\\" + sub;
}
