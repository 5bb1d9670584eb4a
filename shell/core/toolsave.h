// Tools back into tool-file lines, for the save: the order the lines go in
// and the lines of the last load that are kept though they made no tool.
// Model file.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/tool.h"
#include "shell/core/toolline.h"

// The line of an existing tool; `image` is the name of its picture.
ToolLine LineOfTool(const Tool& tool, const std::string& image);

// The lines of every tool in desk order from the top desk: each desk's own
// tools (its Desk tool last), then its sub-desks the same way. A desk's Desk
// tool thus always comes before the tools of its sub-desks. A tool outside
// the desk tree follows, written into the top desk: a save loses no tool.
// Last come the unmade lines, as read, so that a later start (with room
// for them) gets them back.
std::vector<std::string> ToolFileLines(const std::function<std::string(const Tool&)>& imageName);
// The same lines appended to `out`, each followed by `lineEnd`.
void AppendToolFileLines(std::string& out, const std::function<std::string(const Tool&)>& imageName,
                         std::string_view lineEnd);
