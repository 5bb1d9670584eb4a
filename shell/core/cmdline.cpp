/*
 * Splits a command line into blank-separated words, where double quotes keep blanks inside one
 * word and are themselves dropped. It then reads the shell's switches from those words, and later
 * switches override earlier ones. BootShellNamesUs uses the same splitter and a lower-cased base
 * name with no ".exe" to compare the boot shell entry with this program's file name.
 */
#include "shell/core/cmdline.h"

#include <cctype>
#include <vector>

namespace {
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    std::string w;
    bool quoted = false;
    while (i < s.size() && (quoted || (s[i] != ' ' && s[i] != '\t'))) {
      // Each quote toggles quoting and is not copied, so `a"b c"d` becomes the single word `ab
      // cd`.
      if (s[i] == '"')
        quoted = !quoted;
      else
        w += s[i];
      ++i;
    }
    out.push_back(w);
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string BaseName(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/:");
  std::string name = Lower(cut == std::string_view::npos ? path : path.substr(cut + 1));
  // Example: "C:\WIN\SHELL.EXE" gives "shell". A name that is exactly ".exe" is kept, because it
  // needs more than four characters to be cut.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
    name.resize(name.size() - 4);
  return name;
}
}  // namespace

ShellOptions ParseShellCommandLine(std::string_view commandLine) {
  ShellOptions o;
  for (const std::string& w : Words(commandLine)) {
    // Words shorter than two characters, or not starting with '/' or '-', are not switches.
    if (w.size() < 2 || (w[0] != '/' && w[0] != '-')) continue;
    std::string key = Lower(w.substr(1));
    if (key == "shell")
      o.mode = ShellOptions::Mode::Shell;
    else if (key == "noshell")
      o.mode = ShellOptions::Mode::NoShell;
    else if (key.compare(0, 4, "ini=") == 0)
      o.iniFile = w.substr(5);
  }
  return o;
}

bool BootShellNamesUs(std::string_view bootShell, std::string_view ourFileName) {
  std::vector<std::string> w = Words(bootShell);
  if (w.empty() || ourFileName.empty()) return false;
  return BaseName(w[0]) == BaseName(ourFileName);
}
