// The text of the tool information box: a tool's fields and where it sits in
// the desk tree, kept within the shared 383-character text. Model file.
#pragma once
#include <string>

#include "shell/core/tool.h"

// The loaded texts the report is made of: the line headings (string-table
// texts 920-928, in order) and the show-state words (905-907).
struct ToolInfoTexts {
  std::string headings[9];
  std::string runShowWords[3];
};

constexpr std::size_t kInfoLimit = 382;  // the report's last usable index

// The label a tool is listed by: its directory when it shows it, "-" when it
// shows no name, else its name.
std::string ToolLabel(const Tool& tool);

std::string BuildToolInfo(const Tool& tool, const ToolInfoTexts& texts);
