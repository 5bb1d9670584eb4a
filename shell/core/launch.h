// Starting programs and changing the current drive and directory: the one
// way the shell does either.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "shell/core/tool.h"

// 1 when the path (which may start with a drive letter and colon) is now the
// current drive and directory; otherwise message 909 and 0.
int EnterDir(const std::string& path);

// Puts back, when it goes, the directory that was current when it was
// made: routines that enter directories on their way (searches, scans,
// saving, reading a window's directory) leave the current directory where
// the user had it, so that "." and programs without a working directory
// keep meaning the same place.
class KeepCurrentDir {
 public:
  KeepCurrentDir();
  ~KeepCurrentDir();
  KeepCurrentDir(const KeepCurrentDir&) = delete;
  KeepCurrentDir& operator=(const KeepCurrentDir&) = delete;

 private:
  std::string kept_;
};

// Starts a program, or the program a document is associated with in
// [extensions], with the argument text (ignored for a document, whose path
// is the whole command tail), in the working directory (empty: wherever the
// shell is), with the show state of `runShow` (0-3). A run rectangle whose
// left is not -1 places the started program's main window. 1 when started;
// 0 after reporting why not.
int LaunchProgram(const std::string& program, const std::string& arguments,
                  const std::string& directory, int runShow, const ToolRect* runRect);

// The argument text of a tool's template (see ExpandArguments); "??" asks
// with the "ARGLIST" dialog, showing `label`.
std::string BuildCommandTail(const std::string& program, const std::string& argTemplate,
                             bool hasDropped, const std::string& dropped, const std::string& label);

// The program to start for a path: a runnable file found on the search
// path, a bare name found with a runnable extension, or a document's
// associated program (the tail then holds the document's path). 1, or 0
// after reporting.
int ResolveProgram(const std::string& path, std::string& executable, std::string& tail);
// The system's open command of a file type (".txt"), environment variables
// expanded; empty when the system knows none.
std::string SystemOpenCommand(const std::string& ext);
// A document whose type [extensions] does not name: the program the system
// associates with the type, and its argument text for the document. 0 after
// the message of a type nothing opens.
int OpenWithSystemAssociation(const std::string& path, const std::string& ext,
                              std::string& executable, std::string& tail);

// Tries the path with each runnable extension in order; 1 with the found
// file's full path in `path`.
int SearchWithExtensions(std::string& path);

// Looks for a file the way the loader does: the current directory, the
// Windows directory, the system directory, then PATH. 1 with its full path.
int FindOnSearchPath(const std::string& name, std::string& found);

// Starts the program with the command tail and show command; 1, or 0 after
// message 1035. `process` (may be null) receives the new process's handle,
// which the caller closes.
int StartProgram(const std::string& program, const std::string& tail, int show,
                 HANDLE* process = nullptr);

// Moves (and, unless iconic, sizes) a program's top-level window to the run
// rectangle, when that makes sense for the window and the show command.
void PlaceLaunchedWindow(HWND window, const ToolRect* runRect, int show);

INT_PTR CALLBACK ARGDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// The windows of one launch: those that existed before, and the one found
// after. Filled by WHOISTHERE.
struct WindowCensus {
  bool recording = true;
  std::vector<HWND> before;
  DWORD processId = 0;
  HWND found = nullptr;
};

// lParam is the launch's WindowCensus. While it is recording, each
// top-level window is kept; afterwards, the first one found that was not
// kept, is neither a child nor a pop-up, and belongs to the program just
// started.
BOOL CALLBACK WHOISTHERE(HWND window, LPARAM census);
