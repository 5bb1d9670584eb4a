// The icon of the program a user tool runs: a program's own, or for a
// document the program its type opens with ([extensions], else the system's
// association). Each program's icon is read once and kept for the session.
#pragma once
#include <windows.h>

#include <string>

struct Tool;

// The icon for the tool, or null when there is none (no icon in the
// program, no program known for the document, or the setting is off).
HICON ProgramIconOf(const Tool& tool);
// The icon of a program file, read once; null when it holds none.
HICON IconOfProgramFile(const std::string& path);
// The tool's picture index is the one a new tool of its kind gets, so that
// no built-in picture was chosen for it.
bool HasDefaultPicture(const Tool& tool);
