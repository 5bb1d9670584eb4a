// The shell's command line and how it decides that it is the Windows shell.
// Model file.
#pragma once
#include <string>
#include <string_view>

struct ShellOptions {
  enum class Mode { Auto, Shell, NoShell } mode = Mode::Auto;
  std::string iniFile;  // empty: WIN.INI
};

// Options: "/shell" or "/noshell" force the mode; "/ini=PATH" (PATH may be
// quoted) keeps the settings in a private INI file. "-" works as "/".
// Unknown words are ignored.
ShellOptions ParseShellCommandLine(std::string_view commandLine);

// True when the `shell=` value of SYSTEM.INI's [boot] section names this
// program: its first word's file name equals ours, with or without a path
// or the ".EXE" extension, in any case.
bool BootShellNamesUs(std::string_view bootShell, std::string_view ourFileName);
