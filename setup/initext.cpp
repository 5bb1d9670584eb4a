// Line matching of WIN.INI and SYSTEM.INI for the installer. Model file.
#include "setup/initext.h"

#include <cstring>

namespace {

constexpr std::size_t kValueMax = 142;

bool Begins(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// Calls `take` with each line of `text`, its line end included.
template <class F>
void ForEachLine(const std::string& text, F take) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
    if (!take(text.substr(start, end - start))) return;
    start = end;
  }
}

}  // namespace

std::optional<std::string> FindWinIniKey(const std::string& text, const std::string& key) {
  const std::string wanted = key + "=";
  bool inSection = false;
  std::optional<std::string> value;
  ForEachLine(text, [&](const std::string& line) {
    if (!inSection) {
      inSection = Begins(line, "[Mavlen]");
      return true;
    }
    if (!Begins(line, wanted.c_str())) return true;
    std::string v = line.substr(wanted.size());
    // Only the line end goes: a file saved with bare line feeds, or a last
    // line without any, keeps its whole value.
    if (!v.empty() && v.back() == '\n') v.pop_back();
    if (!v.empty() && v.back() == '\r') v.pop_back();
    std::size_t nul = v.find('\0');
    if (nul != std::string::npos) v.resize(nul);
    if (v.size() > kValueMax) v.resize(kValueMax);
    if (!v.empty()) value = v;
    return false;
  });
  return value;
}

BootShellEdit EditBootShell(const std::string& text) {
  BootShellEdit edit;
  bool inBoot = false;
  ForEachLine(text, [&](const std::string& line) {
    if (!inBoot) {
      inBoot = Begins(line, "[boot]");
    } else if (Begins(line, "shell=mavlen.exe")) {
      edit.result = BootShellEdit::AlreadyShell;
      return false;
    } else if (Begins(line, "shell=")) {
      edit.text += ";";
      edit.text += line;
      // A last line without its line end must not run into the new one.
      if (line.back() != '\n') edit.text += "\r\n";
      edit.text += "shell=mavlen.exe\r\n";
      edit.result = BootShellEdit::Changed;
      return true;
    }
    edit.text += line;
    return true;
  });
  if (edit.result != BootShellEdit::Changed) edit.text.clear();
  return edit;
}
