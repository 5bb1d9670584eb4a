// The Program Manager group import.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The shell's limit of tools that the counts warn about.
constexpr int kImportToolLimit = 250;

// "&Load Tools": asks, then runs the dialog with the main window as owner.
void AskGroupImport();
// The start with no user tool: asks as AskGroupImport does, when there is
// something to import: a group file in the Windows directory (or named by
// PROGMAN.INI, or below the search root when one is set) or a Start Menu
// folder with shortcuts.
void OfferGroupImport();
// On unless switched off: tests that load tools many times in one process
// switch it off and ask for it where they test it.
void SetStartupImportOffer(bool on);
INT_PTR CALLBACK SETUPTOOLS(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK GROUPDRIVES(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

// Fills the list with a line for each group file found on the hard and
// network drives that the user picks in the "GROUPDRIVES" dialog, which
// shows the search's progress and can cancel it, keeping what was found
// (or below the search root, when one is set, without asking). 0 when the
// user cancelled before searching.
int ListGroupFiles(HWND list);
// 1 when the directory was searched to its end; 0 to stop everything.
int SearchGroupFiles(const std::string& directory, HWND list);
// Moves entry `index` of `source` into `target`; entries left in `source`.
int MoveListEntry(int index, HWND source, HWND target);
void UpdateToolCounts(HWND dialog);
// One group file: count mode with a list box, import mode without one.
int ReadGroupFile(const std::string& path, HWND list);

// Searches this directory in place of the drives; empty: the drives again.
// Lets a test (or a user's copy of the groups) keep the search to one tree.
void SetGroupSearchRoot(const std::string& directory);

// Adds a line for each Start Menu folder that holds shortcuts, in the
// group files' format with the folder's path.
void ListStartMenuFolders(HWND list);
// One Start Menu folder: count mode with a list box, import mode without
// one, as ReadGroupFile.
int ReadStartMenuFolder(const std::string& folder, HWND list);
// These folders in place of the user's and everyone's Start Menu; nothing:
// the system's again. Lets a test keep the import to folders of its own.
void SetStartMenuRoots(std::optional<std::vector<std::string>> roots);
