// The Program Manager group import.
#pragma once
#include <windows.h>

#include <string>

// The shell's limit of tools that the counts warn about.
constexpr int kImportToolLimit = 250;

// "&Load Tools": asks, then runs the dialog with the main window as owner.
void AskGroupImport();
// The start with no user tool: asks as AskGroupImport does.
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
