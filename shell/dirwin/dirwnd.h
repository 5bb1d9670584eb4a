// Directory windows: one MS-DOS directory listed one file a line, opened on
// behalf of a tool (a Dir tool, the Trash, a Tree tool's companion).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "shell/dirwin/listing.h"
#include "shell/dirwin/namecols.h"
#include "shell/dirwin/viewtext.h"
#include "shell/dirwin/watchpace.h"

constexpr const char* kDirClass = "QX_Dir";

// `state` bits.
constexpr unsigned kExtendedSelection = 1;
constexpr unsigned kAllSelected = 2;
constexpr unsigned kCursorShown = 4;
constexpr unsigned kHasOwnerTree = 8;

// `options` bit 0: the window is a tree window's companion.
constexpr unsigned kTreeCompanion = 1;

// One per directory window; window word 0 holds its address, and the window
// frees it when it is destroyed. The window's title is its directory: at
// opening the current directory as MS-DOS reports it (short names, upper
// case, "C:\" for a root, no trailing backslash otherwise); after
// SetDirWindowPath the path given.
struct DirWindow {
  std::vector<DirEntry> entries;
  int count = 0;
  // While the window opens: files found but not yet listed, for which the
  // scroll bars are already laid out.
  int arriving = 0;
  int clientHeight = 0, clientWidth = 0;
  int vScrollMax = 0, hScrollMax = 0;
  int vScrollPos = 0;  // entry on the top row; 0 leaves the top row empty
  int hScrollPos = 0;  // in characters; in columns while InNameColumns
  int cursor = 0;      // 1-based entry with the keyboard cursor; 0 none
  int anchor = 0;      // 0-based entry last clicked or reached by the keys
  int lineWidth = 0;   // characters of the line painted last
  // With long names: the name column's width in characters; 0 when the
  // lines are those of 8.3 names.
  int nameChars = 0;
  // The directory shown, as MS-DOS spells it (short names, upper case):
  // what the commands enter. The title shows it, or its long form.
  std::string path;
  unsigned state = 0;  // k* state bits above
  HWND ownerTool = nullptr;
  HWND window = nullptr;
  HWND madeDirTool = nullptr;
  ViewSettings view;
  // Following changes (watch.h): the cookie of the window's watch (0:
  // none), the pace of its re-reads, how many it made, and the tick at
  // which the list was last read, which changes seen earlier are in.
  unsigned watchCookie = 0;
  WatchPace watchPace;
  int reReads = 0;
  DWORD readAt = 0;
};

// What a drag of files or the Copy and Move dialog does with them: the left
// button drags copies, the right button moves.
enum class TransferMode { Copy = 1, Move = 2 };

// Mode of SaveViewSettings: a directory window stores its whole text, a
// tree window only its options byte.
constexpr int kSaveWholeText = 4;
constexpr int kSaveOptionsOnly = 10;

bool RegisterDirClass(HINSTANCE instance);
LRESULT CALLBACK DIRWNDPROC(HWND, UINT, WPARAM, LPARAM);

// A directory as MS-DOS reports it, which is how a directory window keeps
// its directory: short names in upper case, no closing backslash below
// the root.
std::string DosSpelling(const std::string& directory);

// With long names the Short view lays its names out in columns that fill
// the window (no vertical bar; the horizontal one moves by columns).
bool InNameColumns(const DirWindow& dw);
// The columns of such a window at its present size.
NameColumns NameColumnsOf(const DirWindow& dw);

// The record of a directory window; null for any other window.
DirWindow* DirWindowOf(HWND window);

// Opens a window on the current directory for ownerTool, in the view its
// arguments text keeps (else Long, or Short for a companion). ownerTree:
// the tree window that asks, or null. x = -1 places it automatically in
// the next of four cells (a companion beside its tree). Returns the window
// or null.
HWND OpenDirWindow(HWND ownerTool, HWND ownerTree, bool companion, int x, int y, int width,
                   int height);
// Makes the window's directory current and reads it again (selection and
// cursor go, scroll positions stay). 0 after message 909.
int RefreshDirWindow(HWND window);
// Makes path current, takes it as the title and reads it. 0 after message
// 909, the window unchanged.
int SetDirWindowPath(HWND window, const std::string& path);
// Reads the window's directory again for changes other programs made: the
// selection, the cursor and the top row stay on the files still there
// (keepsel.h). Silent: 0, the window unchanged, when the directory cannot
// be entered.
int RereadDirWindow(HWND window);
// The messages of following changes (watch.h); false for any other.
bool DirFollowMessage(DirWindow& dw, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// EnterDir of the window's directory.
int ChangeDirToWindow(HWND window);
// The window's directory: its title.
std::string DirWindowPath(HWND window);

// Stores the settings in a Dir or Tree tool's arguments text (other tools
// are left alone) and marks the tools changed; mode kSaveOptionsOnly keeps
// all but the options byte of the present text.
void SaveViewSettings(HWND toolWindow, const ViewSettings& settings, int mode);
// 1 with the settings the tool's arguments text holds; 0 when it holds none.
int LoadViewSettings(HWND toolWindow, ViewSettings& settings);

// The thumb's place during a drag of a scroll bar whose range is 0 to max.
int ThumbPosition(HWND w, int bar, int max, WPARAM wp);

// Sets the marks of the View menu from the window's settings.
void UpdateDirMenu(DirWindow& dw);

// Runs one command of the window's menu; keys, double-clicks and drops call
// it with fromMenu false. 0 for an id outside the table. A new sort order
// sorts the list in memory; the other View commands read it again.
int DirCommand(DirWindow& dw, int id, bool fromMenu);
