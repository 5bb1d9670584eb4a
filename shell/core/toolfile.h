// The tool file "mavlen.tul" in the tool directory: loading the tools at
// start-up and saving them.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

// The version check of the stored tools: 1 to read them, -1 when the user
// chose to keep older tools unchanged (then none is read).
int CheckVersion();

// Checks the version, reads the tools from the first source there is (the
// tool directory's "mavlen.tul", "mavlen.tul" on the search path, an older
// "mavlen.tu?", the WIN.INI keys "Icon0", "Icon1", ...) and creates them,
// runs those marked Run on Start-up and makes the missing basic tools. 1;
// userTool, when given, is set to whether a tool of the user's came (the
// start-up then offers the Program Manager import).
int LoadTools(HINSTANCE instance, bool* userTool = nullptr);

// Writes every tool to the tool file: the new file is written beside the
// old one and then put in its place in one step, so that "mavlen.tul"
// always holds either the whole old file or the whole new one; the old one
// is kept as "mavlen_.tul". Failures ask Retry or Cancel; Cancel leaves the
// old file as it was. 1 when written.
int SaveTools();

// SaveTools with another way of writing each line (its bytes, its index in
// the file): true when every byte was written. Tests fail a chosen line
// through it.
using ToolFileWrite = std::function<bool(HANDLE file, const std::string& bytes, std::size_t line)>;
int SaveToolsThrough(const ToolFileWrite& write);
