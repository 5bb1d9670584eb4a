/*
 * Decides, with no window code, what the Help and Notes tools open. PlanToolText takes one of
 * three cases: a double-click; a basic tool dropped on Help, which yields only a page letter; or
 * any other dropped tool, whose file may be named from its stem.
 */
#include "shell/tools/tooltext.h"

#include <cstddef>

#include "common/textfmt.h"

std::string ToolTextStem(const Tool& tool) {
  std::string stem;
  if (IsType(tool, ToolType::File)) {
    // The file-name part: after the last drive colon or directory separator.
    const std::string& path = tool.program;
    std::size_t start = path.find_last_of(":\\/");
    stem = start == std::string::npos ? path : path.substr(start + 1);
  } else {
    stem = tool.name;
  }
  // Program "C:\APPS\MY EDIT.EXE" gives "MY EDIT.EXE" after the last backslash, then "MY" when cut
  // at the blank.
  std::size_t cut = stem.find_first_of(" ./\\");
  if (cut != std::string::npos) stem.resize(cut);
  return stem;
}

std::string BuiltToolTextFile(bool help, const Tool& tool, const std::string& directory) {
  const char* extension = help ? "hlp" : IsType(tool, ToolType::File) ? "txt" : "qxr";
  return FormatText("%s\\%s.%s", directory, ToolTextStem(tool), extension);
}

char HelpPageLetter(const Tool& tool) {
  if (IsType(tool, ToolType::File)) return 0;
  return static_cast<char>('A' + TypeNumber(tool));
}

ToolTextPlan PlanToolText(bool help, const Tool& self, const Tool* dropped,
                          const ToolTextSettings& settings) {
  ToolTextPlan plan;
  if (!dropped) {
    plan.program = help ? self.helpProgram : self.notesProgram;
    if (plan.program.empty()) {
      // Help with no program of its own starts kIntroProgram, keeping the configured help program
      // as the fallback; Notes takes the configured note program.
      plan.program = help ? kIntroProgram : settings.noteProg;
      if (help) plan.fallbackProgram = settings.helpProg;
    }
    plan.file = help ? self.helpFile : self.notesFile;
    if (plan.file.empty()) plan.file = help ? kIntroFile : kGeneralNotesFile;
    // The comparison is exact and case-sensitive, so only that spelling of the default file sets
    // the flag.
    plan.findIntro = help && plan.file == kIntroFile;
    plan.findNotes = !help && plan.file == kGeneralNotesFile;
    return plan;
  }
  if (help && !IsType(*dropped, ToolType::File)) {
    plan.page = HelpPageLetter(*dropped);
    return plan;
  }
  plan.program = help ? dropped->helpProgram : dropped->notesProgram;
  if (plan.program.empty()) plan.program = help ? settings.helpProg : settings.noteProg;
  plan.file = help ? dropped->helpFile : dropped->notesFile;
  if (plan.file.empty())
    plan.file = BuiltToolTextFile(help, *dropped, help ? settings.helpDir : settings.notesDir);
  return plan;
}
