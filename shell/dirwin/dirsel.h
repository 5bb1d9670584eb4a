// Selection, keys, mouse and file drags of a directory window: how the
// user marks files, and what a drag of them does where it ends.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/selection.h"

int CountSelected(const DirWindow& dw);
// Select All: every entry selected; cursor and anchor stay.
void SelectAllEntries(DirWindow& dw);

// The handlers of DIRWNDPROC for the keyboard and the mouse.
void OnDirKeyDown(DirWindow& dw, WPARAM key);
void OnDirButtonDown(DirWindow& dw, TransferMode mode, WPARAM keys, int x, int y);
void OnDirMouseMove(DirWindow& dw);
void OnDirButtonUp(DirWindow& dw);
// The drag of files out of a directory window under way, if any, and its
// end without a drop (the window that holds the capture went away).
std::optional<TransferMode> CurrentDirDrag();
void CancelDirDrag();

// Copies or moves the selected files of `source` into the directory of
// `target` after the user confirms. 1 when it ran; 0 when refused (the same
// directory) or cancelled.
int TransferSelection(DirWindow& source, DirWindow& target, TransferMode mode);
// Copies or moves files of anywhere (full paths) into `dstDir` after the
// user confirms, as a drag between directory windows does; the box is
// owned by `owner`. 0 when refused (a file already lies in that directory)
// or cancelled.
int TransferFiles(HWND owner, std::string dstDir, const std::vector<std::string>& files,
                  TransferMode mode);
// The selected files dropped on a tool: the Trash opens the Delete dialog,
// a user tool runs with the first selected file, any other tool beeps.
void DropFilesOnTool(DirWindow& source, HWND toolWindow);
