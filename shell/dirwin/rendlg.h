// The dialogs of the file commands ("Run", "Load", "FileCopy", "FileMove",
// "Delete", "Rename"), what they share, and the four file actions that the
// engine (wildcard.h) runs on the disk.
#pragma once
#include <windows.h>

#include <string>

#include "shell/dirwin/wildcard.h"

// Who owns a dialog, by the owner's window class.
constexpr int kOwnerTool = 0;  // a tool window (the Copy tool)
constexpr int kOwnerDir = 2;   // a directory window
// kOwner* of the dialog; any other owner is an internal fault (message
// 1001), and -1.
int DialogOwnerKind(HWND dialog);

// The engine on the disk: patterns found with the platform's file search
// (plain and read-only files only), a name that finds nothing told with
// message 1002.
FileSystemView DiskView();
int ForEachListedFile(const std::string& listText, const std::string& base,
                      const std::string* destination, const FileAction& action);
// The same for a window that lists directories: a name of the list that
// names a directory (no "*" or "?") reaches the action as that directory,
// which the actions take as a whole tree.
int ForEachListedFile(const std::string& listText, const std::string& base,
                      const std::string* destination, const FileAction& action,
                      bool withDirectories);

// The actions: copy with the date kept; move (a rename on one drive, else
// a copy whose source goes once the copy is there); delete (through the
// trash directory when trash management is on); rename (message 1032 when
// the new name exists or the file is gone). Each reports its own failure
// and returns 0 to stop.
int CopyAction(const std::string& name, const std::string& directory, const std::string& prefix,
               std::uint64_t size);
int MoveAction(const std::string& name, const std::string& directory, const std::string& prefix,
               std::uint64_t size);
int DeleteAction(const std::string& name, const std::string& directory, const std::string& prefix,
                 std::uint64_t size);
int RenameAction(const std::string& name, const std::string& directory, const std::string& prefix,
                 std::uint64_t size);

// The selected names of a directory window as a list text; its length, or
// -1 (message 1010) when the window has no listing.
int BuildSelectionList(HWND dirWindow, std::string& text);
// Puts the owner's selection into an edit field of the dialog. 0 when the
// owner is no directory window.
int FillWithSelection(HWND dialog, int editId);
// The whole text of an edit field, at any length: its length + 1, or -1.
int GetControlText(HWND dialog, int editId, std::string& text);

INT_PTR CALLBACK RUNLOADDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK COPYMOVEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK DELETEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// An owner's own half of the "Rename" dialog, handed to it as the dialog's
// lParam: filling the fields (false closes the dialog) and the OK button
// (which ends the dialog). With none (lParam 0) the owner is a directory
// window whose selected files are renamed.
struct RenameOwner {
  bool (*init)(HWND dialog, HWND owner);
  void (*ok)(HWND dialog, HWND owner);
};
INT_PTR CALLBACK RENAMEDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
