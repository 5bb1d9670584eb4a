// What the Help and Notes tools open: the program and file for a tool, or
// the built-in page of a basic tool. Model file: no window code.
#pragma once
#include <string>

#include "shell/core/tool.h"

// The file the Help tool opens on a double-click, looked for on the search
// path; and the pattern tried when it is not there.
constexpr const char* kIntroFile = "MAVLEN.INT";
constexpr const char* kIntroPattern = "MAVLEN.IN?";
constexpr const char* kIntroProgram = "WRITE.EXE";
constexpr const char* kGeneralNotesFile = "NOTES.TXT";

// The settings OpenToolText works with.
struct ToolTextSettings {
  std::string helpProg, noteProg, helpDir, notesDir;
};

// One decision of OpenToolText.
struct ToolTextPlan {
  char page = 0;           // nonzero: show this help page and launch nothing
  std::string program;     // the program to start
  std::string file;        // its argument
  bool findIntro = false;  // the file is the introduction: look for it first
  bool findNotes = false;  // the file is the general notes: look for it first
  // Started in place of `program` when that cannot be found: the default
  // word processor is missing from some releases of the platform.
  std::string fallbackProgram;
};

// The stem a tool's help or notes file is named after: the file name of a
// user tool's program, any other tool's name; cut at the first blank,
// period, slash or backslash.
std::string ToolTextStem(const Tool& tool);

// "%s\%s.%s" of the help or notes directory, the stem and "hlp", "txt"
// (user tools' notes) or "qxr" (other tools' notes).
std::string BuiltToolTextFile(bool help, const Tool& tool, const std::string& directory);

// The help page letter of a basic tool type: "A" + type; 0 for user tools.
char HelpPageLetter(const Tool& tool);

// help: the Help tool (else the Notes tool). self: the tool run or dropped
// on; dropped: the tool dropped, or null for a double-click.
ToolTextPlan PlanToolText(bool help, const Tool& self, const Tool* dropped,
                          const ToolTextSettings& settings);
