// Turning tool-file lines into tools and tools back into lines: the order
// of creation, the upgrade of old lines, the basic tools made when missing,
// and what a damaged file may not do to the desks. Model file: tools are
// made through a routine the caller hands in (the shell's CreateTool, or a
// test's).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/core/desk.h"
#include "shell/core/tool.h"
#include "shell/core/toolline.h"

// Every line of a source that can be a tool, in file order: lines are read
// with the 383-byte limit; blank lines are passed over; a line without a
// parent desk (older files, desks numbered from 0) is upgraded.
std::vector<ToolLine> ReadToolLines(ByteSource& source);

// A line whose parent desk is 0 moves to desk + 1 under the top desk.
void UpgradeLegacyLine(ToolLine& line);

struct ToolLoadRoutines {
  // Makes the tool of a line; its handle, or 0 when it could not be made
  // (the routine has said why).
  std::function<ToolHandle(const ToolLine&)> create;
  // Called for each tool made from a line, as soon as it exists.
  std::function<void(ToolHandle)> made;
  // The line of a basic tool of the type that the lines did not have.
  std::function<ToolLine(int type)> basicTool;
};

struct ToolLoadResult {
  int fromLines = 0;      // tools made from the lines
  int basicMade = 0;      // missing basic tools made
  bool userTool = false;  // a user tool came from the lines
  int moved = 0;          // tools put into the top desk, their own desk being lost
};

// Makes the tools of the lines in order, then the missing basic tools.
// A damaged file may not corrupt the desk tree, and no tool it holds may be
// left where saving would not find it:
// - a line of an unknown kind, and a second Desk tool for a desk already
//   made, are passed over;
// - the top desk's Desk tool is always its own parent;
// - a Desk tool whose parent desk is not made yet waits until it is (a
//   sub-desk never goes under a top desk that is not there yet);
// - afterwards a tool whose desk never came to be goes into the top desk.
ToolLoadResult LoadToolLines(const std::vector<ToolLine>& lines, const ToolLoadRoutines& routines);

// The line of an existing tool; `image` is the name of its picture.
ToolLine LineOfTool(const Tool& tool, const std::string& image);

// The lines of every tool in desk order from the top desk: each desk's own
// tools (its Desk tool last), then its sub-desks the same way. A desk's Desk
// tool thus always comes before the tools of its sub-desks. A tool outside
// the desk tree follows, written into the top desk: a save loses no tool.
std::vector<std::string> ToolFileLines(const std::function<std::string(const Tool&)>& imageName);
