#include "shell/core/progicon.h"

#include <shellapi.h>

#include <unordered_map>

#include "shell/core/cmdtail.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/core/tool.h"

namespace {

// Icons by the program text or document type they were asked for; a miss
// is kept too, so that a program without an icon is not read at each paint.
std::unordered_map<std::string, HICON>& Icons() {
  static std::unordered_map<std::string, HICON> icons;
  return icons;
}

std::string Lower(std::string s) {
  if (!s.empty()) CharLowerBuffA(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

// The program a document of this type opens with, as a path or a bare name.
std::string ProgramOfType(const std::string& ext) {
  std::string value = ReadProfileText("extensions", ext.substr(1).c_str(), "");
  std::string program;
  if (!value.empty()) return AssociatedProgram(value, program) ? program : std::string();
  std::string tail;
  std::string command = SystemOpenCommand(ext);
  if (command.empty() || !SplitOpenCommand(command, "", program, tail)) return {};
  return program;
}

}  // namespace

HICON IconOfProgramFile(const std::string& program) {
  auto& icons = Icons();
  std::string key = "p:" + Lower(program);
  auto it = icons.find(key);
  if (it != icons.end()) return it->second;
  std::string found;
  std::string path = FindOnSearchPath(program, found) ? found : program;
  HICON large = nullptr;
  if (ExtractIconExA(path.c_str(), 0, &large, nullptr, 1) != 1) large = nullptr;
  icons.emplace(key, large);
  return large;
}

bool HasDefaultPicture(const Tool& tool) {
  return PictureIndex(tool.display) == (IsRunnable(tool.program) ? 2 : 0);
}

HICON ProgramIconOf(const Tool& tool) {
  if (!IsType(tool, ToolType::File) || tool.program.empty() || !ProgramIconsOn()) return nullptr;
  if (IsRunnable(tool.program)) return IconOfProgramFile(tool.program);
  std::string ext = ExtensionOf(tool.program);
  if (ext.size() < 2) return nullptr;
  auto& icons = Icons();
  std::string key = "t:" + Lower(ext);
  auto it = icons.find(key);
  if (it != icons.end()) return it->second;
  std::string program = ProgramOfType(ext);
  HICON icon = program.empty() ? nullptr : IconOfProgramFile(program);
  icons.emplace(key, icon);
  return icon;
}
