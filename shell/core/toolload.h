// Turning tool-file lines into tools (the way back is toolsave.h): the order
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
// The same for a caller that loads again and again: the lines are the
// first ones (their number returned) of `room`, filled again in the room
// their texts already have. `room` grows when a file has more lines than
// it holds, and never shrinks.
std::size_t ReadToolLines(ByteSource& source, std::vector<ToolLine>& room);

// A line whose parent desk is 0 moves to desk + 1 under the top desk.
void UpgradeLegacyLine(ToolLine& line);

// Whether a line's kind and display words fit the kind it names: a known
// type; no bit that no tool carries; the run state only on a user tool and
// the desk's contents only on a Desk tool; a basic tool with the picture of
// its own type. Such a line, and one whose numbers are damaged, was not
// written by the shell: it makes no tool, since any tool made of it would
// be another than the user's.
bool LineFitsItsKind(const ToolLine& line);

struct ToolLoadRoutines {
  // Makes the tool of a line; its handle, or 0 when it could not be made
  // (the routine has said why). The limit of tools is the loader's, not
  // this routine's.
  std::function<ToolHandle(const ToolLine&)> create;
  // Called for each tool made from a line, as soon as it exists.
  std::function<void(ToolHandle)> made;
  // The line of a basic tool of the type that the lines did not have.
  std::function<ToolLine(int type)> basicTool;
  // Asked before each tool is made: true ends the load at once (the shell
  // is closing).
  std::function<bool()> stop;
};

struct ToolLoadResult {
  int fromLines = 0;      // tools made from the lines
  int basicMade = 0;      // missing basic tools made
  bool userTool = false;  // a user tool came from the lines
  int moved = 0;          // tools put into the top desk, their own desk being lost
  int overLimit = 0;      // lines not made: the user's tools were at their limit
  int damaged = 0;        // lines not made: damaged, not fitting their kind, or a second desk
  bool stopped = false;   // the load ended early
};

// Makes the tools of the lines in order, then the missing basic tools.
// The basic tools (the first of each basic type, the top desk's Desk tool,
// and the Desk tool of a desk that already holds tools) are always made;
// of the others at most kToolLimit are, and the rest stay lines. No line
// that makes no tool is lost: it is kept, as read, for the next save.
// A damaged file may not corrupt the desk tree, and no tool it holds may be
// left where saving would not find it:
// - a line of an unknown kind, and a second Desk tool for a desk already
//   made, are passed over;
// - the top desk's Desk tool is always its own parent;
// - a Desk tool whose parent desk is not made yet waits until it is (a
//   sub-desk never goes under a top desk that is not there yet);
// - afterwards a tool whose desk never came to be goes into the top desk.
ToolLoadResult LoadToolLines(const std::vector<ToolLine>& lines, const ToolLoadRoutines& routines);
ToolLoadResult LoadToolLines(const ToolLine* lines, std::size_t count,
                             const ToolLoadRoutines& routines);

// The lines of the last load that are no tool (over the limit, damaged, not
// made, or not reached yet), as they were read, in file order.
std::vector<std::string> UnmadeToolLines();
std::size_t UnmadeToolLineCount();
// The same lines, each handed to `routine` where it is kept.
void ForEachUnmadeToolLine(const std::function<void(const std::string&)>& routine);
void ForgetUnmadeToolLines();
